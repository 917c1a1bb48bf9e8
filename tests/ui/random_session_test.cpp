// A seeded random session on a real window: a few thousand user actions,
// every message box answered by a recorder, and the window's invariants
// checked after each action.
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "qt_test_main.h"
#include "ui/import_preview.h"
#include "ui/statistics_window.h"
#include "window_fixture.h"

class RandomSessionTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT
    static constexpr int Steps = 3000;
    static constexpr qint64 TimeLimitMs = 60000;

    QRandomGenerator random;
    bool calculatorsExpected = false;
    QStringList fitted;         // the table as the last completed calculation read it
    bool resultsShown = false;  // results of a calculation are on screen

    // The count and the texts of rows 1..count, with the rows left out.
    QStringList TableNow() const {
        QStringList cells{QString::number(engine::State.PairCount)};
        for (int row = 1; row <= engine::State.PairCount; ++row)
            cells << form->StringGrid1->Cells(0, row) << form->StringGrid1->Cells(1, row)
                  << (form->StringGrid1->Excluded(row) ? QStringLiteral("aus") : QString());
        return cells;
    }
    int completedCalculations = 0;
    const QString TooFewIncluded = QStringLiteral("Es müssen mindestens 3 Wertepaare einbezogen sein.");

    int Pick(int lowest, int highest) { return static_cast<int>(random.bounded(lowest, highest + 1)); }

    QString GoodNumber() {
        switch (Pick(0, 3)) {
            case 0: return QString::number(Pick(-1000, 1000));
            case 1: return QString::number(Pick(-99999, 99999) / 100.0, 'f', 2).replace('.', ',');
            case 2: return QStringLiteral(" %1e%2 ").arg(Pick(1, 9)).arg(Pick(-5, 5));
            default: return QStringLiteral("%1,%2").arg(Pick(0, 50)).arg(Pick(0, 999));
        }
    }
    QString AnyText() {
        static const QStringList bad{"", " ", "abc", "1.5", "1e400", "1e5000", "--1", "1,2,3", "<b>%1</b>", "\t7"};
        return Pick(0, 2) == 0 ? bad[Pick(0, bad.size() - 1)] : GoodNumber();
    }

    void Act() {
        platform::TStringGrid* grid = form->StringGrid1;
        const int count = engine::State.PairCount;
        const std::size_t reportsBefore = reports.size();
        switch (Pick(0, 17)) {
            case 0:
            case 1: {  // a cell, typed key by key, now and then beyond the count
                const int row = Pick(1, count + 2), column = Pick(0, 1);
                grid->setFocus();
                grid->setCurrentIndex(grid->Model()->index(row - 1, column));
                const QString text = AnyText();
                if (text.isEmpty() || row >= grid->RowCount()) {
                    grid->SetCells(column, row, text);
                    break;
                }
                QTest::keyClick(grid, text[0].toLatin1());
                if (auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()))) {
                    QTest::keyClicks(editor, text.mid(1));
                    QTest::keyClick(editor, Qt::Key_Return);
                }
                break;
            }
            case 2:  // every used row at once, so that calculations can complete
                for (int row = 1; row <= count; ++row) {
                    grid->SetCells(0, row, QString::number(row + Pick(0, 3)));
                    grid->SetCells(1, row, GoodNumber());
                }
                break;
            case 3: {  // the count, pasted or typed
                QLineEdit* editor = form->SpinEdit1->Editor();
                editor->setFocus();
                editor->selectAll();
                const QString text = Pick(0, 3) == 0 ? AnyText() : QString::number(Pick(-5, 1200));
                if (Pick(0, 1) == 0)
                    editor->insert(text);
                else
                    QTest::keyClicks(editor, text);
                break;
            }
            case 4:
                QTest::mouseClick(Pick(0, 1) ? form->SpinEdit1->UpButton() : form->SpinEdit1->DownButton(),
                                  Qt::LeftButton);
                break;
            case 5:
            case 6:
                QTest::mouseClick(form->Button1, Qt::LeftButton);
                // Too few pairs taken in changes nothing.
                if (reports.size() == reportsBefore + 1 && reports.back().text == TooFewIncluded) break;
                // A calculation completed where it said nothing but, perhaps,
                // that the statistics could not follow it.
                calculatorsExpected = std::none_of(reports.begin() + static_cast<std::ptrdiff_t>(reportsBefore),
                                                   reports.end(), [](const platform::ErrorBox& box) {
                                                       return !box.text.startsWith(QStringLiteral("Die t-Verteilung"));
                                                   });
                completedCalculations += calculatorsExpected;
                fitted = calculatorsExpected ? TableNow() : QStringList();
                resultsShown = resultsShown || calculatorsExpected;
                break;
            case 7:
                QTest::mouseClick(form->Button2, Qt::LeftButton);
                calculatorsExpected = false;
                fitted.clear();
                resultsShown = false;
                break;
            case 8:
                testing_support::TypeInto(Pick(0, 1) ? form->Edit1 : form->Edit3, AnyText());
                break;
            case 9:
                QTest::mouseClick(Pick(0, 1) ? form->Button3 : form->Button5, Qt::LeftButton);
                break;
            case 10:
                QTest::mouseClick(Pick(0, 1) ? form->Button4 : form->Button6, Qt::LeftButton);
                break;
            case 11:  // a step back or forth, once in a while several
                for (int steps = Pick(1, 3); steps > 0; --steps) {
                    grid->setFocus();
                    if (Pick(0, 2) == 0)
                        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
                    else
                        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
                }
                break;
            case 12:  // Delete or cut a selected block
                grid->setFocus();
                grid->SelectCell(Pick(0, 1), Pick(1, count));
                if (Pick(0, 1))
                    QTest::keyClick(grid, Qt::Key_Delete);
                else
                    QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
                break;
            case 13:  // the band on or off, the statistics window opened or closed
                if (Pick(0, 1)) {
                    form->BandAction()->toggle();
                } else if (auto* statistics = form->findChild<StatisticsWindow*>(); statistics && statistics->isVisible()) {
                    statistics->close();
                } else {
                    QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
                }
                break;
            case 14:
            case 15: {  // rows left out or taken in, by the menu or Ctrl+E
                grid->setFocus();
                const int first = Pick(1, count), last = std::min(count, first + Pick(0, 2) * Pick(0, 3));
                grid->clearSelection();
                grid->selectionModel()->select(
                    QItemSelection(grid->Model()->index(first - 1, 0), grid->Model()->index(last - 1, 1)),
                    QItemSelectionModel::Select);
                if (Pick(0, 1))
                    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
                else
                    (Pick(0, 1) ? form->Exclusion()->ExcludeAction() : form->Exclusion()->IncludeAction())->trigger();
                break;
            }
            default: {  // a block from a spreadsheet, at any cell, now and then too large
                QStringList lines;
                const int rows = Pick(0, 9) == 0 ? Pick(900, 1100) : Pick(1, 30), columns = Pick(1, 3);
                for (int r = 0; r < rows; ++r) {
                    QStringList cells;
                    for (int c = 0; c < columns; ++c) cells << AnyText();
                    lines << cells.join(Pick(0, 1) ? QStringLiteral("\t") : QStringLiteral(";"));
                }
                grid->setCurrentIndex(grid->Model()->index(Pick(0, count - 1), Pick(0, 1)));
                // A block whose numbers read two ways asks first: the
                // answer is taken or called off.
                const bool take = Pick(0, 1);
                QTimer::singleShot(0, [take] {
                    if (auto* preview = qobject_cast<ImportPreview*>(QApplication::activeModalWidget()))
                        take ? preview->accept() : preview->reject();
                });
                grid->PasteText(lines.join(Pick(0, 1) ? QStringLiteral("\r\n") : QStringLiteral("\n")));
                break;
            }
        }
    }

    void CheckInvariants(int step) {
        // A count below 3 may wait while it is typed; the pairs keep the
        // last valid one.
        const int count = engine::State.PairCount;
        QVERIFY2(count >= engine::MinPairs && count <= engine::MaxPairs, qPrintable(QString::number(step)));
        QCOMPARE(form->StringGrid1->RowCount(), count + 1);
        if (form->SpinEdit1->Value() >= engine::MinPairs)
            QCOMPARE(form->SpinEdit1->Value(), count);
        else
            QVERIFY2(form->SpinEdit1->IsBeingTyped(), qPrintable(QString::number(step)));
        // The results answer the table exactly while it holds what the last
        // completed calculation read; only then do the calculators evaluate.
        const bool current = !fitted.isEmpty() && TableNow() == fitted;
        QCOMPARE(form->ResultsCurrent(), current);
        for (QPushButton* button : {form->Button4, form->Button6}) QCOMPARE(button->isEnabled(), calculatorsExpected);
        for (QPushButton* button : {form->Button3, form->Button5})
            QCOMPARE(button->isEnabled(), calculatorsExpected && current);
        QCOMPARE(form->Label2->isEnabled(), current || !resultsShown);
        // Current results fitted the rows taken in and drew each row once.
        if (current) {
            const int excluded = static_cast<int>(form->StringGrid1->ExcludedRows().size());
            QCOMPARE(form->Series1->Count(), count - excluded);
            QVERIFY(form->ExcludedSeries()->Count() <= excluded);
        }
        static const QRegularExpression scientific(QStringLiteral("^-?\\d,\\d{6}E[+-]\\d{2,4}$"));
        static const QRegularExpression fixed(QStringLiteral("^(-?\\d+,\\d{6}|-?\\d(,\\d+)?E\\d+)$"));
        for (QLabel* label : {form->Label2, form->Label9, form->Label11, form->Label13, form->Label15, form->Label18,
                              form->Label21})
            QVERIFY2(scientific.match(label->text()).hasMatch(), qPrintable(label->text()));
        QVERIFY2(fixed.match(form->Label10->text()).hasMatch() || form->Label10->text() == "0,000000E+00",
                 qPrintable(form->Label10->text()));
        for (QLabel* sign : {form->Label17, form->Label20})
            QVERIFY(sign->text() == QStringLiteral("+") || sign->text() == QStringLiteral("-"));
        for (const QLineEdit* answer : {form->Edit2, form->Edit4})
            QVERIFY2(answer->text().isEmpty() || scientific.match(answer->text()).hasMatch(),
                     qPrintable(answer->text()));
    }

private slots:
    void init() {
        const quint32 seed = qEnvironmentVariableIsSet("REGRESSION_SEED")
                                 ? static_cast<quint32>(qEnvironmentVariableIntValue("REGRESSION_SEED"))
                                 : 20261215u;
        qInfo("seed %u", seed);
        random.seed(seed);
        // Each session starts on a fresh window, with nothing fitted.
        calculatorsExpected = resultsShown = false;
        fitted.clear();
        completedCalculations = 0;
        QVERIFY(OpenWindow());
    }
    void cleanup() { CloseWindow(); }

private:
    void RunSession() {
        static const QRegularExpression message(
            QStringLiteral("^('.*' ist kein gültiger Gleitkommawert|Gleitkommadivision durch Null|"
                           "Ungültige Gleitkommaoperation|Gleitkommaüberlauf|"
                           "Nicht alles passte in die Tabelle\\. Nicht eingefügt: .*|"
                           // what a paste skipped or converted, told before what did not fit
                           "Übersprungen: .*|\\d+ Zeilen? mit fehlenden Werten übersprungen .*|"
                           "Die Zahlen wurden in die Schreibweise .*|Einheiten abgetrennt: .*|"
                           "Die t-Verteilung konnte nicht geladen werden: .*|"
                           "Es müssen mindestens 3 Wertepaare einbezogen sein)\\.$"),
            QRegularExpression::DotMatchesEverythingOption);
        QElapsedTimer clock;
        clock.start();
        int completed = 0;
        for (int step = 0; step < Steps && clock.elapsed() < TimeLimitMs; ++step) {
            Act();
            CheckInvariants(step);
            if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("after step %1").arg(step)));
            completed = step + 1;
        }
        for (const platform::ErrorBox& box : reports) {
            QVERIFY2(message.match(box.text).hasMatch(), qPrintable(box.text));
            QCOMPARE(box.format, Qt::PlainText);
        }
        qInfo("%d actions, %d completed calculations, %zu message boxes", completed, completedCalculations,
              reports.size());
        QVERIFY(completed >= 100);
        QVERIFY(completedCalculations > 0);
    }

private slots:
    void invariantsHoldAfterEveryAction() { RunSession(); }

    // The same session where the distribution library is missing: the
    // band and the statistics window say so, and nothing ends the program.
    void invariantsHoldWithoutTheTLibrary() {
        QTemporaryDir empty;
        distribution_library::SetFolders({empty.path()});
        RunSession();
    }
};

REGRESSION_TEST_MAIN(RandomSessionTest)

#include "random_session_test.moc"
