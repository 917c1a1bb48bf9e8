/*
 * Drives the calculator window as a user would, with typed cells, clicks and key presses, and
 * compares what it then shows. Each test runs in a freshly opened window, enters pairs into the
 * grid, starts a calculation with Button1 and reads the labels, fields and chart counts back as
 * one list of strings. Messages gather in the fixture's reports, so a test checks both their text
 * and how many there were. Numbers are typed and expected with a decimal comma, and some tests
 * also look into the global engine::State behind the window.
 */
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "qt_test_main.h"
#include "known_answers.h"
#include "window_fixture.h"

namespace {

// Cell texts as typed, not numbers, so that empty and malformed entries can be given too. Both
// lists need the same length: Enter takes the count from x and indexes y with it.
struct Sample {
    QStringList x, y;
};

}  // namespace

// QObject has to stay the first base, as moc requires; the fixture is a private base that supplies
// form, reports and the typing helpers.
class ActionsTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    // Everything the window shows of a result.
    QStringList Display() const {
        // The order is fixed: ten labels, four fields, two point counts, 16 strings in all. Every
        // expected list below follows it, so a widget added or moved here shifts them all.
        QStringList shown;
        for (const QLabel* label : {form->Label2, form->Label9, form->Label10, form->Label11, form->Label13,
                                    form->Label15, form->Label17, form->Label18, form->Label20, form->Label21})
            shown << label->text();
        for (const QLineEdit* edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4}) shown << edit->text();
        shown << QString::number(form->Series1->Count()) << QString::number(form->Series2->Count());
        return shown;
    }

    // The four calculator buttons, all enabled or all disabled.
    void ExpectCalculators(bool enabled) const {
        // A failing QVERIFY2 returns from this helper only. The test is marked as failed, but its
        // caller runs on.
        for (const QPushButton* button : {form->Button3, form->Button4, form->Button5, form->Button6})
            QVERIFY2(button->isEnabled() == enabled, qPrintable(button->objectName()));
    }

    void Enter(const Sample& sample) {
        // The count goes in before the cells. Grid rows start at 1 because row 0 holds the
        // headings, while the lists start at 0, hence row - 1.
        EnterCount(QString::number(sample.x.size()));
        for (int row = 1; row <= sample.x.size(); ++row) {
            TypeCell(0, row, sample.x[row - 1]);
            TypeCell(1, row, sample.y[row - 1]);
        }
    }

private slots:
    // QtTest calls this before each test function and each data row; if it fails, that test body
    // is not run.
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void calculationShowsEveryResult_data() {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QStringList>("display");
        // The points lie exactly on y = 2x + 1, so the third value is 1 and the next three are 0.
        // The equation follows as sign and magnitude in separate labels: "+", 2, "+", 1. Then come
        // four empty fields and five points in each series.
        QTest::newRow("line_2x_plus_1")
            << Sample{{"1", "2", "3", "4", "5"}, {"3", "5", "7", "9", "11"}}
            << QStringList{"2,000000E+00", "1,000000E+00", "1,000000", "0,000000E+00", "0,000000E+00",
                           "0,000000E+00", "+", "2,000000E+00", "+", "1,000000E+00", "", "", "", "", "5", "5"};
        using known_answers::ThreePoints;
        // Means are x = 2 and y = 7/3, so the slope is 3 / 2 = 1,5 and the intercept 7/3 - 3 =
        // -2/3. The negative intercept shows as "-" beside 6,666667E-01.
        QTest::newRow("three_points")
            << Sample{{"1", "2", "3"}, {"1", "2", "4"}}
            << QStringList{ThreePoints.a, ThreePoints.b, ThreePoints.rr, ThreePoints.sa, ThreePoints.sb,
                           ThreePoints.syx, "+", "1,500000E+00", "-", "6,666667E-01", "", "", "", "", "3", "3"};
        QTest::newRow("negative_slope")
            << Sample{{"-1", "0", "1", "2"}, {"5,5", "3", "0,5", "-2"}}
            << QStringList{"-2,500000E+00", "3,000000E+00", "1,000000", "0,000000E+00", "0,000000E+00",
                           "0,000000E+00", "-", "2,500000E+00", "+", "3,000000E+00", "", "", "", "", "4", "4"};
    }
    void calculationShowsEveryResult() {
        QFETCH(Sample, sample);
        QFETCH(QStringList, display);
        Enter(sample);
        form->Edit1->setText(QStringLiteral("alt"));  // a calculation empties the fields
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(reports.empty());
        QCOMPARE(Display(), display);
        ExpectCalculators(true);
        // The line is plotted through the points in ascending x.
        for (int i = 1; i < form->Series2->Count(); ++i)
            QVERIFY(form->Series2->XValue(i - 1) <= form->Series2->XValue(i));
    }

    void calculatorsEvaluateTheLine() {
        Enter({{"1", "2", "3", "4", "5"}, {"3", "5", "7", "9", "11"}});
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        testing_support::TypeInto(form->Edit1, QStringLiteral("10"));
        // The fitted line is y = 2x + 1, so x = 10 gives 21.
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(form->Edit2->text(), QStringLiteral("2,100000E+01"));
        testing_support::TypeInto(form->Edit3, QStringLiteral("0"));
        // The lower calculator solves for x: (0 - 1) / 2 = -0,5.
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Edit4->text(), QStringLiteral("-5,000000E-01"));
        testing_support::TypeInto(form->Edit1, QStringLiteral("11"));  // the answer stays until asked again
        QCOMPARE(form->Edit2->text(), QStringLiteral("2,100000E+01"));

        testing_support::TypeInto(form->Edit3, QStringLiteral("3"));  // Enter asks like the button
        // (3 - 1) / 2 = 1, which differs from the -0,5 still shown, so the key must have caused a
        // new answer.
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        QCOMPARE(form->Edit4->text(), QStringLiteral("1,000000E+00"));

        // Button4 empties the upper pair only; the lower answer has to survive until Button6 is
        // clicked.
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QCOMPARE(form->Edit1->text(), QString());
        QCOMPARE(form->Edit2->text(), QString());
        QCOMPARE(form->Edit4->text(), QStringLiteral("1,000000E+00"));
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QCOMPARE(form->Edit3->text(), QString());
        QCOMPARE(form->Edit4->text(), QString());
        QVERIFY(reports.empty());
    }

    void calculatorErrorsKeepTheAnswerShown() {
        Enter({{"1", "2", "3", "4"}, {"1", "2", "2", "1"}});  // a = 0, b = 1,5
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // Set directly as a marker: any write to the field by a failing calculation would replace
        // it.
        form->Edit4->setText(QStringLiteral("vorher"));
        // With a = 0 and b = 1,5, solving for x divides by zero in two distinct ways: y = 2 gives
        // 0,5 / 0, a division by zero, while y = 1,5 gives 0 / 0, an invalid operation. The other
        // two texts fail before any arithmetic.
        const struct {
            QLineEdit* input;
            QPushButton* button;
            const char* text;
            const char* message;
        } cases[] = {
            {form->Edit3, form->Button5, "2", "Gleitkommadivision durch Null."},
            {form->Edit3, form->Button5, "1,5", "Ungültige Gleitkommaoperation."},
            {form->Edit3, form->Button5, "1.5", "'1.5' ist kein gültiger Gleitkommawert."},
            {form->Edit1, form->Button3, "", "'' ist kein gültiger Gleitkommawert."},
        };
        for (const auto& c : cases) {
            testing_support::TypeInto(c.input, QString::fromUtf8(c.text));
            QTest::mouseClick(c.button, Qt::LeftButton);
            QCOMPARE(LastReport(), QString::fromUtf8(c.message));
            QCOMPARE(form->Edit4->text(), QStringLiteral("vorher"));
        }
        // On a flat line every x gives 0 · x + 1,5, so the upper calculator still answers where
        // the lower one cannot.
        for (const char* x : {"-3", "0", "1e10"}) {
            testing_support::TypeInto(form->Edit1, QString::fromUtf8(x));
            QTest::mouseClick(form->Button3, Qt::LeftButton);
            QCOMPARE(form->Edit2->text(), QStringLiteral("1,500000E+00"));
        }
        ExpectCalculators(true);  // a calculator's error does not touch them
    }

    void failedCalculationLeavesTheDisplay_data() {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty_cell") << Sample{{"1", "2", "3"}, {"1", "", "4"}}
                                    << "'' ist kein gültiger Gleitkommawert.";
        // The x cell "2,5" is accepted and the y cell "2.5" is the one named in the message.
        QTest::newRow("point_under_comma") << Sample{{"1", "2,5", "3"}, {"1", "2.5", "4"}}
                                           << "'2.5' ist kein gültiger Gleitkommawert.";
        // Constant y and equal x are both degenerate, but each keeps its own message.
        QTest::newRow("constant_y") << Sample{{"1", "2", "3"}, {"5", "5", "5"}} << "Ungültige Gleitkommaoperation.";
        QTest::newRow("equal_x") << Sample{{"1,5", "1,5", "1,5"}, {"1", "2", "4"}}
                                 << "Gleitkommadivision durch Null.";
        // 1e400 exceeds the largest double, about 1.8e308, so the cell itself cannot be held.
        QTest::newRow("beyond_binary64") << Sample{{"1", "1e400", "3"}, {"1", "2", "4"}} << "Gleitkommaüberlauf.";
        // 1e200 fits in a double, but its square, 1e400, does not: the overflow comes from the
        // arithmetic, not from reading the cell.
        QTest::newRow("square_overflows") << Sample{{"1e200", "2", "3"}, {"1", "2", "4"}} << "Gleitkommaüberlauf.";
    }
    void failedCalculationLeavesTheDisplay() {
        QFETCH(Sample, sample);
        QFETCH(QString, message);
        // First at start: nothing was shown, the calculators stay disabled.
        const QStringList atStart = Display();
        Enter(sample);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(LastReport(), message);
        QCOMPARE(Display(), atStart);
        ExpectCalculators(false);
        QTest::keyClick(form->Edit1, Qt::Key_Return);  // a disabled calculator does not answer Enter
        // Still the one report from the failed calculation; Enter added none.
        QCOMPARE(reports.size(), std::size_t(1));

        // After a completed calculation: the result stays shown, but the
        // calculators are disabled, since no line stands behind it now.
        Enter({{"1", "2", "3"}, {"1", "2", "4"}});
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // Fills the upper calculator as well, so the snapshot below also proves that a failed
        // calculation leaves typed input and answer alone, although a completed one empties them.
        testing_support::TypeInto(form->Edit1, QStringLiteral("2"));
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        const QStringList fitted = Display();
        ExpectCalculators(true);
        Enter(sample);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(reports.size(), std::size_t(2));
        QCOMPARE(LastReport(), message);
        QCOMPARE(Display(), fitted);
        ExpectCalculators(false);

        // The next completed calculation enables them again.
        Enter({{"1", "2", "3"}, {"1", "2", "4"}});
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ExpectCalculators(true);
        QCOMPARE(reports.size(), std::size_t(2));
    }

    // The cell that stopped the load is selected and in view once its
    // message is closed; the message stays as it was.
    void failedLoadShowsItsCell_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not_a_number") << 1 << 2 << "x" << "'x' ist kein gültiger Gleitkommawert.";
        // Row 950 lies far below the first rows, so the grid has to scroll to bring it into view.
        QTest::newRow("empty") << 0 << 950 << "" << "'' ist kein gültiger Gleitkommawert.";
        QTest::newRow("beyond_binary64") << 0 << 3 << "1e400" << "Gleitkommaüberlauf.";
    }
    void failedLoadShowsItsCell() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, message);
        FillRows(1000, [](int c, int r) { return QString::number(c == 0 ? r : 2 * r + r % 3); });
        form->StringGrid1->SetCells(column, row, text);
        // Starts from the first data cell, which is none of the failing ones, so the selection has
        // to move.
        form->StringGrid1->SelectCell(0, 1);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(LastReport(), message);
        const QModelIndex current = form->StringGrid1->currentIndex();
        // The model's rows leave out the heading row: grid row 950 is model row 949. Columns are
        // the same in both.
        QCOMPARE(current.row() + 1, row);
        QCOMPARE(current.column(), column);
        QVERIFY(form->StringGrid1->selectionModel()->isSelected(current));
        QVERIFY(form->StringGrid1->viewport()->rect().intersects(form->StringGrid1->visualRect(current)));
    }

    void resetClearsResultsAndUsedRows() {
        FillRows(6, [](int column, int row) { return QString::number(column == 0 ? row : 10 - 2 * row); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        testing_support::TypeInto(form->Edit3, QStringLiteral("1"));
        EnterCount(QStringLiteral("5"));  // row 6 is kept beyond the count
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        const QStringList once = Display();
        QCOMPARE(once, (QStringList{"0,000000E+00", "0,000000E+00", "0,000000", "0,000000E+00", "0,000000E+00",
                                    "0,000000E+00", "-", "0,000000E+00", "+", "0,000000E+00", "", "", "", "", "0",
                                    "0"}));
        for (int row = 1; row <= 5; ++row) {
            QCOMPARE(form->StringGrid1->Cells(0, row), QString());
            QCOMPARE(form->StringGrid1->Cells(1, row), QString());
        }
        // The table is emptied whole, so that row 6 cannot come back with a
        // larger count; the pairs are reset up to the count only.
        QCOMPARE(form->StringGrid1->Cells(0, 6), QString());
        EnterCount(QStringLiteral("6"));
        QCOMPARE(form->StringGrid1->Cells(0, 6), QString());
        EnterCount(QStringLiteral("5"));
        // The heading row and the count survive the reset.
        QCOMPARE(form->StringGrid1->Cells(0, 0), QStringLiteral("        x"));
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("5"));
        QCOMPARE(engine::State.PairCount, 5);
        QCOMPARE(engine::State.XData[1], 0.0);
        // Row 6 was filled with x = 6, and the reset ran with a count of 5, so this pair keeps its
        // value although its grid cell is empty.
        QCOMPARE(engine::State.XData[6], 6.0);
        ExpectCalculators(false);

        // A second reset must change nothing and report nothing.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(Display(), once);
        QVERIFY(reports.empty());
    }

    void thousandPairsReadBackFromTheGrid() {
        FillRows(1000, [](int column, int row) { return QString::number(column == 0 ? row : 3 * row + 7 + row % 2); });
        // 1000 pairs and the heading row.
        QCOMPARE(form->StringGrid1->RowCount(), 1001);
        // The filled value here is 3 · 1000 + 7 + 0 = 3007, so 3008 can only come from the typed
        // edit.
        TypeCell(1, 1000, QStringLiteral("3008"));  // the last cell typed by hand
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(reports.empty());
        QCOMPARE(engine::State.YData[1000], 3008.0);
        QCOMPARE(form->Series1->Count(), 1000);
        QCOMPARE(form->Series2->Count(), 1000);
        // The added 1 on odd rows lowers the slope by about 0,000003, and the extra 1 typed at x =
        // 1000 raises it by about 0,000006. Without the typed cell the slope would show as
        // 2,999997E+00.
        QCOMPARE(form->Label2->text(), QStringLiteral("3,000003E+00"));  // the data's true slope
        ExpectCalculators(true);
        // Runs the event loop so that the pending redraw happens while the window still exists.
        QTest::qWait(50);  // the chart's one redraw
    }
};

// Q_OBJECT stands in a .cpp here, so the generated .moc has to be included after the class for the
// test slots to be found.
REGRESSION_TEST_MAIN(ActionsTest)

#include "actions_test.moc"
