#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "engine/engine.h"
#include "qt_test_main.h"
#include "window_fixture.h"

class DataEntryTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void countIsClampedAtOnce_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("pairs");
        QTest::newRow("emptied") << "" << false << "3" << 3;
        QTest::newRow("zero") << "0" << false << "3" << 3;
        QTest::newRow("two") << "2" << false << "3" << 3;
        QTest::newRow("five") << "5" << false << "5" << 5;
        // "5", "50", "500" and then "5000", which turns into 1000.
        QTest::newRow("five_thousand") << "5000" << false << "1000" << 1000;
        // The first key already clamps: "1" becomes "3", then "0" follows.
        QTest::newRow("each_key_clamps") << "10" << false << "30" << 30;
        QTest::newRow("blank_and_letter_dropped") << "5 x0" << false << "50" << 50;
        QTest::newRow("leading_zero_kept") << "03" << true << "03" << 3;
        QTest::newRow("plus_kept") << "+5" << true << "+5" << 5;
        QTest::newRow("negative") << "-7" << true << "3" << 3;
        QTest::newRow("decimal_reads_as_zero") << "4,5" << true << "3" << 3;
        QTest::newRow("pasted_letters") << "zehn" << true << "3" << 3;
        QTest::newRow("beyond_32_bits") << "99999999999" << true << "3" << 3;
    }
    void countIsClampedAtOnce() {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(int, pairs);
        EnterCount(text, pasted);
        QCOMPARE(form->SpinEdit1->Text(), shown);
        QCOMPARE(engine::State.PairCount, pairs);
        QCOMPARE(form->StringGrid1->RowCount(), pairs + 1);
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
