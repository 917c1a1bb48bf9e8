#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

#include "engine/engine.h"
#include "qt_test_main.h"
#include "window_fixture.h"

// How typing into the count ends: not yet, by Enter, or by the focus leaving.
enum class Finish { Typing, Enter, Leaving };
Q_DECLARE_METATYPE(Finish)

class DataEntryTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // Keys into the count control and what count, text and table show then.
    // A count below 3 waits while it is typed; the end of typing clamps it.
    void countWhileTyping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<Finish>("finish");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("pairs");
        const struct {
            const char* name;
            const char* text;
            bool pasted;
            Finish finish;
            const char *shown;
            int pairs;
        } rows[] = {
            {"ten", "10", false, Finish::Typing, "10", 10},
            {"twenty_five", "25", false, Finish::Typing, "25", 25},
            {"hundred", "100", false, Finish::Typing, "100", 100},
            {"nine_hundred_ninety_nine", "999", false, Finish::Typing, "999", 999},
            {"one_waits", "1", false, Finish::Typing, "1", 3},
            {"emptied_waits", "", false, Finish::Typing, "", 3},
            {"zero_then_enter", "0", false, Finish::Enter, "3", 3},
            {"two_then_leaving", "2", false, Finish::Leaving, "3", 3},
            {"emptied_then_enter", "", false, Finish::Enter, "3", 3},
            {"five", "5", false, Finish::Typing, "5", 5},
            // "2", "20", "200", then "2000", which turns into 1000 at once.
            {"two_thousand", "2000", false, Finish::Typing, "1000", 1000},
            {"blank_and_letter_dropped", "5 x0", false, Finish::Typing, "50", 50},
            {"leading_zero_kept", "03", true, Finish::Typing, "03", 3},
            {"plus_kept", "+5", true, Finish::Typing, "+5", 5},
            {"blanks_around", " 5 ", true, Finish::Typing, " 5 ", 5},
            {"negative_then_enter", "-7", true, Finish::Enter, "3", 3},
            {"decimal_then_enter", "4,5", true, Finish::Enter, "3", 3},
            {"letters_then_enter", "zehn", true, Finish::Enter, "3", 3},
            {"beyond_32_bits", "99999999999", true, Finish::Typing, "1000", 1000},
            {"just_beyond_32_bits", "2147483648", true, Finish::Typing, "1000", 1000},
            {"far_below", "-99999999999", true, Finish::Enter, "3", 3},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.text) << row.pasted << row.finish
                                    << QString::fromUtf8(row.shown) << row.pairs;
    }
    void countWhileTyping() {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(Finish, finish);
        QFETCH(QString, shown);
        QFETCH(int, pairs);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        EnterCount(text, pasted);
        if (finish == Finish::Enter) QTest::keyClick(form->SpinEdit1->Editor(), Qt::Key_Return);
        if (finish == Finish::Leaving) form->Button1->setFocus();
        QCOMPARE(form->SpinEdit1->Text(), shown);
        QCOMPARE(engine::State.PairCount, pairs);
        QCOMPARE(form->StringGrid1->RowCount(), pairs + 1);
    }

    // The wheel steps by 1, Page Up and Page Down by 10, within 3..1000.
    void wheelAndPageKeysStep() {
        QLineEdit* editor = form->SpinEdit1->Editor();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_PageUp);
        QCOMPARE(engine::State.PairCount, 13);
        QTest::keyClick(editor, Qt::Key_PageDown);
        QTest::keyClick(editor, Qt::Key_PageDown);
        QCOMPARE(engine::State.PairCount, 3);
        QWheelEvent up(QPointF(5, 5), form->SpinEdit1->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form->SpinEdit1, &up);
        QCOMPARE(engine::State.PairCount, 4);
    }

    void clampRunsTheHandlerNested() {
        QSignalSpy texts(form->SpinEdit1->Editor(), &QLineEdit::textChanged);
        form->SpinEdit1->SetValue(1000);
        QTest::mouseClick(form->SpinEdit1->UpButton(), Qt::LeftButton);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("1000"));
        // 1000, then 1001, which the nested run sets back to 1000 at once.
        QCOMPARE(texts.count(), 3);
        QStringList seen;
        for (const auto& change : texts) seen << change.at(0).toString();
        QVERIFY(seen.contains(QStringLiteral("1001")));
        QCOMPARE(form->StringGrid1->RowCount(), 1001);
        QCOMPARE(engine::State.PairCount, 1000);

        form->SpinEdit1->SetValue(3);
        QTest::mouseClick(form->SpinEdit1->DownButton(), Qt::LeftButton);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("3"));
        QCOMPARE(form->StringGrid1->RowCount(), 4);
    }

    // Pairs typed as x, Tab, y, Enter from an empty table: each Enter opens
    // the next row, which counts once it gets its x; no pair is overwritten,
    // no y goes into the count, and the empty row at the end is not counted.
    // A count typed into its field is one step of the table's undo, and
    // Ctrl+Z in the field takes it back (the field's own undo would leave
    // the typed count standing); a step of the arrows is a step too.
    void aTypedCountIsUndone() {
        Grid()->SetCells(0, 1, QStringLiteral("1"));
        EnterCount(QStringLiteral("125"), false);
        QTest::keyClick(form->SpinEdit1->Editor(), Qt::Key_Return);
        QCOMPARE(form->SpinEdit1->Value(), 125);
        QCOMPARE(Grid()->RowCount(), 126);
        QTest::keyClick(form->SpinEdit1->Editor(), Qt::Key_Up);
        QCOMPARE(Grid()->RowCount(), 127);
        QTest::keyClick(form->SpinEdit1->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->SpinEdit1->Value(), 125);
        QTest::keyClick(form->SpinEdit1->Editor(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->SpinEdit1->Value(), 3);  // "1", "12", "125" were one step
        QCOMPARE(Grid()->RowCount(), 4);
        QCOMPARE(engine::State.PairCount, 3);
        QCOMPARE(Grid()->Cells(0, 1), QStringLiteral("1"));  // the step before stays
        QTest::keyClick(form->SpinEdit1->Editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->SpinEdit1->Value(), 125);
        QCOMPARE(Grid()->RowCount(), 126);
    }

    void typedPairsGrowTheTable() {
        QTest::keyClick(form.get(), Qt::Key_Home);
        Grid()->setFocus();
        Grid()->setCurrentIndex(Grid()->Model()->index(0, 0));
        const auto type = [this](const QString& text, Qt::Key then) {
            QTest::keyClicks(Grid(), text.left(1));
            auto* editor = qobject_cast<QLineEdit*>(Grid()->indexWidget(Grid()->currentIndex()));
            QVERIFY(editor);
            QTest::keyClicks(editor, text.mid(1));
            QTest::keyClick(editor, then);
        };
        for (int pair = 1; pair <= 20; ++pair) {
            type(QString::number(pair), Qt::Key_Tab);
            type(QString::number(3000 + 7 * pair), Qt::Key_Return);
        }
        QCOMPARE(form->SpinEdit1->Value(), 20);
        QCOMPARE(engine::State.PairCount, 20);
        QCOMPARE(Grid()->RowCount(), 21);
        QCOMPARE(Grid()->PendingRow(), 21);  // shown, empty, not counted
        for (int pair = 1; pair <= 20; ++pair) {
            QCOMPARE(Grid()->Cells(0, pair), QString::number(pair));
            QCOMPARE(Grid()->Cells(1, pair), QString::number(3000 + 7 * pair));
        }
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QVERIFY(form->ResultsCurrent());
        // Undo takes back the last y, then the last x with its count.
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Grid()->Cells(1, 20), QString());
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->SpinEdit1->Value(), 19);
        QCOMPARE(Grid()->RowCount(), 20);
    }

    void rowsCutOffComeBackAndAreRead() {
        FillRows(10, [](int column, int row) {
            return column == 0 ? QString::number(row) : QStringLiteral("%1,5").arg(2 * row);
        });
        form->SpinEdit1->SetValue(5);
        QCOMPARE(form->StringGrid1->RowCount(), 6);
        form->SpinEdit1->SetValue(10);
        QCOMPARE(form->StringGrid1->Cells(1, 8), QStringLiteral("16,5"));
        form->SGAuslesen();
        QCOMPARE(engine::State.XData[10], 10.0);
        QCOMPARE(engine::State.YData[10], 20.5);
    }

    void loadReadsOnlyTheUsedRows() {
        const QStringList xs{" 2 ", "3", "4"}, ys{"1", "+2,5", "1e1"};
        for (int row = 1; row <= 3; ++row) {
            form->StringGrid1->SetCells(0, row, xs[row - 1]);
            form->StringGrid1->SetCells(1, row, ys[row - 1]);
        }
        form->StringGrid1->SetCells(0, 4, QStringLiteral("kein Wert"));  // beyond the count
        form->SGAuslesen();
        QCOMPARE(engine::State.XData[1], 2.0);
        QCOMPARE(engine::State.YData[2], 2.5);
        QCOMPARE(engine::State.YData[3], 10.0);

        form->StringGrid1->SetCells(0, 2, QStringLiteral("2.5"));  // a point under a comma locale
        try {
            form->SGAuslesen();
            QFAIL("loaded");
        } catch (const engine::EConvertError& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("'2.5' ist kein gültiger Gleitkommawert"));
        }
    }

    void thousandRowsAreRead() {
        FillRows(1000, [](int column, int row) { return QString::number(column == 0 ? row : row % 17); });
        form->SGAuslesen();
        QCOMPARE(engine::State.XData[1000], 1000.0);
        QCOMPARE(engine::State.YData[1000], double(1000 % 17));
    }
};

REGRESSION_TEST_MAIN(DataEntryTest)

#include "data_entry_test.moc"
