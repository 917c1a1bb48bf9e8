/*
 * Checks how pasted or copied table text is split into rows of cells and how cells are joined back
 * into text. A table of inputs drives the reader through line ends, separators and quoting, a
 * second test sets limits on its output, and the last one feeds the writer's text back to the
 * reader. Cells are compared as plain strings, so no number is interpreted here.
 */
#include <QTest>

#include "qt_test_main.h"
#include "ui/data_io/cell_block.h"

using data_io::Limits;
using data_io::CellRows;

class CellBlockTest : public QObject {
    Q_OBJECT

private slots:
    void readBlocks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CellRows>("rows");
        QTest::newRow("tabs_lf") << "1\t2\n3\t4" << CellRows{{"1", "2"}, {"3", "4"}};
        // A final line break ends the last row and opens no empty one.
        QTest::newRow("crlf_final_break") << "1\t2\r\n3\t4\r\n" << CellRows{{"1", "2"}, {"3", "4"}};
        QTest::newRow("cr_only") << "1\t3\r2\t5\r" << CellRows{{"1", "3"}, {"2", "5"}};
        QTest::newRow("mixed_line_ends") << "1\t3\r2\t5\n4\t6\r\n" << CellRows{{"1", "3"}, {"2", "5"}, {"4", "6"}};
        QTest::newRow("semicolons") << "1,5;2\n3;4,25" << CellRows{{"1,5", "2"}, {"3", "4,25"}};
        QTest::newRow("tab_wins_a_tie") << "a;b\tc" << CellRows{{"a;b", "c"}};
        // Most lines hold ";": one stray tab does not split them all.
        QTest::newRow("stray_tab") << "1;2\n3;4\t\n5;6" << CellRows{{"1", "2"}, {"3", "4\t"}, {"5", "6"}};
        QTest::newRow("blanks_kept") << " 1 \t 2 " << CellRows{{" 1 ", " 2 "}};
        QTest::newRow("one_text") << "x" << CellRows{{"x"}};
        // Rows keep their own lengths; short ones are not padded.
        QTest::newRow("ragged") << "1\n2\t3\t4" << CellRows{{"1"}, {"2", "3", "4"}};
        QTest::newRow("empty") << "" << CellRows{};
        QTest::newRow("quoted_tab_and_break") << "\"a\tb\"\t\"c\nd\"\n1\t2"
                                              << CellRows{{"a\tb", "c\nd"}, {"1", "2"}};
        QTest::newRow("doubled_quote") << "\"say \"\"hi\"\"\"\t2" << CellRows{{"say \"hi\"", "2"}};
        // A quote opens a quoted field only at its start; later it is plain text.
        QTest::newRow("quote_inside_text") << "5\"\t2" << CellRows{{"5\"", "2"}};
        QTest::newRow("quoted_separator_not_counted") << "\"1;2\"\t3\n4\t5" << CellRows{{"1;2", "3"}, {"4", "5"}};
    }
    void readBlocks() {
        QFETCH(QString, text);
        QFETCH(CellRows, rows);
        QCOMPARE(data_io::ReadCellBlock(text).rows, rows);
    }

    // Beyond the limits fields are counted, not built: a block of 20 MB of
    // tabs and line breaks keeps its first rows and counts the rest.
    void limitsCountWhatIsLeftOut() {
        Limits limits;
        limits.maxRows = 2;
        limits.maxColumns = 2;
        limits.maxLength = 5;
        // "123456" has six characters, so its cell stays as an empty one, listed in tooLong by
        // zero-based row and column, and "4" keeps its place. The row of four fields falls to the
        // row limit and adds nothing to columnsLeftOut.
        const auto block = data_io::ReadCellBlock(u"1\t2\t3\n123456\t4\n5\t6\t7\t8\n9", limits);
        QCOMPARE(block.rows, (CellRows{{"1", "2"}, {"", "4"}}));
        QCOMPARE(block.rowsLeftOut, 2);
        QCOMPARE(block.columnsLeftOut, 1);
        QCOMPARE(block.fieldsTooLong, 1);
        QCOMPARE(block.tooLong, (QList<QPair<int, int>>{{1, 0}}));

        QString huge;
        huge.reserve(20'000'000);
        while (huge.size() < 20'000'000) huge += QStringLiteral("\t\t\n");
        limits.maxRows = 1000;
        limits.maxLength = 32767;
        const auto big = data_io::ReadCellBlock(huge, limits);
        QCOMPARE(big.rows.size(), 1000);
        // Three characters make one row, so 20,000,001 characters give 6,666,667 rows, of which
        // 6,665,667 are left out.
        QCOMPARE(big.rowsLeftOut, int(huge.size() / 3) - 1000);
        // maxColumns is still 2, and one surplus field in each row counts as one column, not as a
        // sum over rows.
        QCOMPARE(big.columnsLeftOut, 1);
    }

    void formatQuotesWhatWouldSplit() {
        QCOMPARE(data_io::FormatCellBlock({{"1", "2"}, {"a\tb", "say \"hi\""}}),
                 QStringLiteral("1\t2\n\"a\tb\"\t\"say \"\"hi\"\"\""));
        // The hard cases for a round trip: separator, line break, a lone quote, and an empty last
        // cell that must not vanish.
        const CellRows rows{{"a\tb", "c\nd"}, {"\"", ""}};
        QCOMPARE(data_io::ReadCellBlock(data_io::FormatCellBlock(rows)).rows, rows);
    }
};

REGRESSION_TEST_MAIN(CellBlockTest)

#include "cell_block_test.moc"
