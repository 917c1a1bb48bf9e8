// A new evaluation is one entry in the list: a stand-in added there alone
// appears in "Auswertung" with its key, follows "Rechnen" once per press,
// greys while stale and reaches the report on a page of its own. A report
// that cannot be painted says why.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QPdfWriter>
#include <QTableWidget>
#include <QLabel>
#include <QTest>

#include "qt_test_main.h"
#include "ui/evaluation_window.h"
#include "ui/report.h"
#include "window_fixture.h"

namespace {

// Counts the fit's pairs, and how often it was asked to.
class CountWindow : public EvaluationWindow {
public:
    CountWindow(QWidget* parent, const FitSession& fit)
        : EvaluationWindow(parent, fit, QStringLiteral("CountWindow"), QStringLiteral("Zählung"),
                           QStringLiteral("Zählung k&opieren"), {QStringLiteral("Kennzahl"), QStringLiteral("Wert")}) {}
    std::optional<ReportPart> ReportRows(const engine::Distributions& t) const override {
        std::optional<ReportPart> part = EvaluationWindow::ReportRows(t);
        if (part) part->pageOfItsOwn = true;
        return part;
    }
    int computed = 0;

protected:
    void Compute(const engine::Distributions&, const FitSession& fit) override {
        ++computed;
        SetRows({{QStringLiteral("Paare gezählt"), QString::number(fit.Count())}});
    }
};

}  // namespace

class EvaluationListTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    static QList<EvaluationEntry> WithCount() {
        QList<EvaluationEntry> entries = BuiltInEvaluations();
        entries.append({.name = QStringLiteral("CountWindow"),
                        .action = QStringLiteral("&Zählung …"),
                        .key = QKeySequence(Qt::ControlModifier | Qt::Key_J),
                        .make = [](QWidget* parent, const FitSession& fit) { return new CountWindow(parent, fit); }});
        return entries;
    }

private slots:
    void init() { QVERIFY(OpenWindow(true, WithCount())); }
    void cleanup() { CloseWindow(); }

    void anEntryInTheListIsAnEvaluation() {
        QMenu* evaluation = nullptr;
        for (QAction* menu : form->MenuBar()->actions())
            if (menu->text() == QStringLiteral("&Auswertung")) evaluation = menu->menu();
        QVERIFY(evaluation);
        QAction* entry = nullptr;
        for (QAction* action : evaluation->actions())
            if (action->text() == QStringLiteral("&Zählung …")) entry = action;
        QVERIFY(entry);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_J));

        FillRows(4, [](int column, int row) { return QString::number(column == 0 ? row : 2 * row + row % 2); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_J, Qt::ControlModifier);
        auto* window = form->findChild<CountWindow*>(QStringLiteral("CountWindow"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->computed, 1);
        QCOMPARE(window->FiguresText(), QStringLiteral("Paare gezählt\t4\n"));

        // Each press and each answer reach it once; a change of the table
        // greys it without asking it again.
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(window->computed, 2);
        testing_support::TypeInto(form->Edit1, QStringLiteral("2"));
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(window->computed, 3);
        TypeCell(1, 1, QStringLiteral("7"));
        QCOMPARE(window->computed, 3);
        QVERIFY(window->StaleLabel()->isVisibleTo(window) && !window->Table()->isEnabled());
        // Stale figures are not copied; the clipboard keeps what it had.
        QApplication::clipboard()->setText(QStringLiteral("vorher"));
        window->findChild<QPushButton*>()->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vorher"));
        QVERIFY2(LastReport().contains(QStringLiteral("kopiert wurde nichts")), qPrintable(LastReport()));
        reports.clear();
        TypeCell(1, 1, QStringLiteral("3"));  // back to the fitted pairs
        QVERIFY(!window->StaleLabel()->isVisibleTo(window) && window->Table()->isEnabled());

        // The report gives it a page of its own after the first.
        const Outcome<ReportContent> report = form->CurrentReport();
        QVERIFY(report);
        QCOMPARE(report->parts.size(), 2);  // the figures, always, and the count
        QCOMPARE(report->parts.back().title, QStringLiteral("Zählung"));
        QCOMPARE(report->parts.back().rows, window->Rows());
        QCOMPARE(ReportPageCount(*report), 3);
        QVERIFY(ReportPdf(*report));

        // Closed (Escape closes it), it is neither asked nor reported.
        window->activateWindow();
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(window->computed, 3);
        QCOMPARE(form->CurrentReport()->parts.size(), 1);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
    }

    void aReportThatCannotBePaintedSaysSo() {
        FillRows(3, [](int column, int row) { return QString::number(column == 0 ? row : row * row); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // A device that takes no painter: a PDF into a folder that is not there.
        QPdfWriter device(QStringLiteral("/nonexistent-folder/bericht.pdf"));
        const Outcome<> painted = PaintReport(device, *form->CurrentReport());
        QVERIFY(!painted);
        QVERIFY2(painted.Message().startsWith(QStringLiteral("Der Bericht konnte nicht gezeichnet werden")),
                 qPrintable(painted.Message()));
    }
};

REGRESSION_TEST_MAIN(EvaluationListTest)
#include "evaluation_list_test.moc"
