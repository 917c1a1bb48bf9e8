#pragma once
// A test fixture for window tests: a fresh window per test, shown, under a
// German locale (so "," is the separator) with the regression state at
// zero, and every message box recorded. QtTest classes derive from QObject
// first and from this second; init() and cleanup() call OpenWindow() and
// CloseWindow().

#include <QLocale>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "engine/engine.h"
#include "report_recorder.h"
#include "ui/calibration_window.h"
#include "ui/statistics_window.h"
#include "ui/distribution_library.h"
#include "ui/unit1.h"
#include "window_actions.h"

namespace testing_support {

class WindowFixture : protected ReportRecorder {
protected:
    // A new window, shown; false when it was never exposed. A test may bring
    // evaluations of its own.
    [[nodiscard]] bool OpenWindow(bool show = true, QList<EvaluationEntry> evaluations = BuiltInEvaluations()) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        engine::State = engine::RegressionState{};
        distribution_library::SetFolders({QStringLiteral(DISTRIBUTIONS_FOLDER)});
        StartRecording();
        form = std::make_unique<TForm1>(std::move(evaluations));
        if (!show) return true;
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    void CloseWindow() {
        form.reset();
        StopRecording();
        QLocale::setDefault(QLocale::c());
    }

    platform::TStringGrid* Grid() const { return form->StringGrid1; }
    // An evaluation's window, opened as its menu entry opens it.
    StatisticsWindow* OpenStatistics() const {
        return qobject_cast<StatisticsWindow*>(form->EvaluationList()->Open(QStringLiteral("StatisticsWindow")));
    }
    // The value an evaluation window shows in its table for the row named,
    // or empty where it has no such row.
    static QString Figure(const EvaluationWindow* window, const QString& name) {
        QTableWidget* table = window->Table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == name) return table->item(row, 1)->text();
        return {};
    }
    CalibrationWindow* OpenCalibration() const {
        return qobject_cast<CalibrationWindow*>(form->EvaluationList()->Open(QStringLiteral("CalibrationWindow")));
    }

    // Types a cell's text as a user does: select the cell, type, press Enter.
    // An empty text is a Delete.
    void TypeCell(int column, int row, const QString& text) {
        Grid()->setFocus();
        Grid()->setCurrentIndex(Grid()->Model()->index(row - 1, column));
        if (text.isEmpty()) {
            QTest::keyClick(Grid(), Qt::Key_Delete);
            return;
        }
        QTest::keyClick(Grid(), text[0].toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(Grid()->indexWidget(Grid()->currentIndex()));
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void EnterCount(const QString& text, bool pasted = true) { testing_support::EnterCount(*form, text, pasted); }
    void FillRows(int count, const std::function<QString(int column, int row)>& cellText) {
        testing_support::FillRows(*form, count, cellText);
    }

    QString LastReport() const { return reports.empty() ? QString() : reports.back().text; }

    std::unique_ptr<TForm1> form;
};

}  // namespace testing_support
