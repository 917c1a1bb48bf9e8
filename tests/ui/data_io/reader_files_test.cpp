// The reader on files as R, pandas and numpy write them and as instruments
// export them, under a German and an English locale: every file gives the
// pairs the writing tool held, with no question asked; and blocks of number
// forms that read one way or two, where no digit may ever move.
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include "qt_test_main.h"
#include "ui/data_io/data_reader.h"
#include "ui/data_io/reading_notice.h"

namespace {

using Pairs = QList<QPair<double, double>>;
const Pairs Written{{0.125, -0.33}, {1.25, 2.125}, {2.5, 4.375}, {3.75, 6.5}, {5, 9.25}};
const Pairs WrittenWithGaps{{0.125, -0.33}, {2.5, 4.375}, {5, 9.25}};  // the second y and fourth x missing

// A cell's number, read with the locale's decimal separator.
double Value(QString cell, QChar decimal) {
    bool ok = false;
    const double value = cell.replace(decimal, u'.').toDouble(&ok);
    return ok ? value : qQNaN();
}

Pairs PairsOf(const data_reader::Reading& reading, QChar decimal) {
    Pairs pairs;
    for (const QStringList& row : reading.cells.rows)
        pairs.append({Value(row.value(0), decimal), Value(row.value(1), decimal)});
    return pairs;
}

}  // namespace

class ReaderFilesTest : public QObject {
    Q_OBJECT

private slots:
    void filesOfRealTools_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<QStringList>("names");  // of x and y
        QTest::addColumn<QList<int>>("missingLines");
        QTest::addColumn<QString>("notice");
        const struct {
            const char* file;
            Pairs pairs;
            QStringList names;
            QList<int> missing;
            const char* notice;
        } files[] = {
            {"r_write_table.txt", Written, {"x", "y"}, {}, "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"r_write_table_tab.tsv", Written, {"x", "y"}, {}, "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"r_write_table_named.txt", Written, {"Konzentration", "Signal"}, {},
             "x = „Konzentration“, y = „Signal“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"r_write_csv.csv", Written, {"x", "y"}, {}, "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"r_write_csv2.csv", Written, {"x", "y"}, {}, "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"r_write_csv_utf16le.csv", Written, {"x", "y"}, {}, ""},
            {"r_write_table_semicolon_dec_comma.csv", Written, {"x", "y"}, {}, ""},
            {"r_write_csv_na.csv", WrittenWithGaps, {"x", "y"}, {3, 5},
             "Übersprungen: 1 Kopfzeile. 2 Zeilen mit fehlenden Werten übersprungen (Zeilen 3 und 5)."},
            {"pandas_default.csv", Written, {"x", "y"}, {}, "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"pandas_float3.csv", Written, {"x", "y"}, {}, ""},
            {"pandas_semicolon_comma.csv", Written, {"x", "y"}, {}, "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"pandas_nan.csv", WrittenWithGaps, {"x", "y"}, {3, 5},
             "Übersprungen: 1 Kopfzeile. 2 Zeilen mit fehlenden Werten übersprungen (Zeilen 3 und 5)."},
            {"pandas_date_column.csv", Written, {"Zeit [s]", "Spannung [V]"}, {},
             "x = „Zeit [s]“, y = „Spannung [V]“; übersprungen: 1 Kopfzeile und die Spalte „Datum“."},
            {"numpy_default.txt", Written, {}, {}, ""},
            {"numpy_header_comma.csv", Written, {"x", "y"}, {}, ""},
            {"numpy_float3_tab.tsv", Written, {}, {}, ""},
            {"logger_preamble.csv", Written, {"Zeit [s]", "Spannung [V]"}, {},
             "x = „Zeit [s]“, y = „Spannung [V]“; übersprungen: 3 Kopfzeilen, 1 Spalte mit Zeilennamen, 1 leere Zeile "
             "und 1 Zeile am Ende."},
            {"trailing_mean.csv", Written, {"x", "y"}, {}, "Übersprungen: 1 Kopfzeile und 1 Zeile am Ende."},
            {"comments_and_settings.txt", Written, {"c [mg/l]", "E"}, {},
             "Übersprungen: 4 Kopfzeilen und 1 Zeile am Ende."},
            {"gfortran_decimal_comma.txt", Written, {}, {}, ""},
            {"r_write_table_dec_comma.txt", Written, {"x", "y"}, {}, "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"r_print_outdec_comma.txt", Written, {"x", "y"}, {}, "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
            {"gfortran_d_exponent.txt", Written, {}, {}, ""},
            {"counting_column_hash.csv", Written, {"x", "y"}, {},
             "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen."},
        };
        for (const auto& f : files)
            for (QChar decimal : {QChar(u','), QChar(u'.')})
                QTest::addRow("%s_%s", f.file, decimal == u',' ? "de" : "en")
                    << QString::fromLatin1(f.file) << decimal << f.pairs << f.names << f.missing
                    << QString::fromUtf8(f.notice);
    }
    void filesOfRealTools() {
        QFETCH(QString, file);
        QFETCH(QChar, decimal);
        QFETCH(Pairs, pairs);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, missingLines);
        QFETCH(QString, notice);
        QFile in(QStringLiteral(READER_FILES "/") + file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const std::optional<QString> text = data_reader::DecodeFile(in.readAll());
        QVERIFY(text);
        const data_reader::Reading reading = data_reader::ReadFile(*text, decimal, {});
        QVERIFY(!reading.Ambiguous());
        QCOMPARE(PairsOf(reading, decimal), pairs);
        QCOMPARE(reading.header, names);
        QCOMPARE(reading.missingLines, missingLines);
        QCOMPARE(ReadingNotice(reading, ReadingKind::File), notice);
        // Pasted, the same lines give the same pairs where the file has just
        // x and y beside its row names.
        if (reading.otherColumns.isEmpty()) {
            const data_reader::Reading pasted = data_reader::ReadPaste(*text, decimal, {});
            QVERIFY(!pasted.ambiguousNumbers);
            QCOMPARE(PairsOf(pasted, decimal), pairs);
        }
    }

    // A block's number form: where one text proves it, it reads one way;
    // where every text reads two ways, the block is ambiguous and the
    // locale's reading is the default. Each under both locales.
    void numberForms_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<double>("first");  // the first x as read
        QTest::addColumn<bool>("ambiguous");
        const struct {
            const char* name;
            const char* block;
            double german, english;
            bool ambiguous;
        } cases[] = {
            {"dot_three_places", "1.250\t2.500\n2.125\t4.375\n", 1.25, 1.25, true},  // "%.3f": decimal by default
            {"leading_zero_proves_dot", "1.250\t2.500\n0.125\t4.375\n", 1.25, 1.25, false},
            {"negative_leading_zero", "1.250\t2.500\n-0.330\t4.375\n", 1.25, 1.25, false},
            {"short_group_proves_dot", "1.250;2.500\n12.5;4.375\n", 1.25, 1.25, false},
            {"exponent_proves_dot", "1.250;2.500e+00\n2.125;4.375\n", 1.25, 1.25, false},
            {"two_groups_prove_grouping", "1.250;2.500.000\n2.125;4.375\n", 1250, 1250, false},
            {"grouping_with_decimals", "1.250,5;2\n2.125;4\n", 1250.5, 1250.5, false},
            {"comma_three_places", "1,250;2,500\n2,125;4,375\n", 1.25, 1.25, true},
            {"dot_groups_beside_integers", "1.250\t2500\n2.125\t4375\n", 1250, 1.25, true},
            {"comma_decimal_proven", "1,250;2,500\n0,5;4,375\n", 1.25, 1.25, false},
            {"comma_groups_with_dot", "1,250.5;2\n2,125;4\n", 1250.5, 1250.5, false},
            {"comma_separated_dots", "1.250,2.500\n2.125,4.375\n", 1.25, 1.25, false},
            {"space_groups", "1 250,5;2\n2 125;4\n", 1250.5, 1250.5, false},
            {"integers", "1250;2500\n2125;4375\n", 1250, 1250, false},
            {"quoted_comma_numbers", "\"1,250\",\"2,5\"\n\"2,125\",\"4\"\n", 1.25, 1.25, false},
        };
        for (const auto& c : cases)
            for (QChar decimal : {QChar(u','), QChar(u'.')})
                QTest::addRow("%s_%s", c.name, decimal == u',' ? "de" : "en")
                    << QString::fromLatin1(c.block) << decimal << (decimal == u',' ? c.german : c.english) << c.ambiguous;
    }
    void numberForms() {
        QFETCH(QString, block);
        QFETCH(QChar, decimal);
        QFETCH(double, first);
        QFETCH(bool, ambiguous);
        for (const data_reader::Reading& reading :
             {data_reader::ReadPaste(block, decimal, {}), data_reader::ReadFile(block, decimal, {})}) {
            QCOMPARE(reading.ambiguousNumbers, ambiguous);
            QVERIFY(!reading.cells.rows.isEmpty());
            QCOMPARE(Value(reading.cells.rows.front().value(0), decimal), first);
            // No form on offer uses the field separator.
            QVERIFY(data_reader::FitsSeparator(reading.dialect.numbers, reading.dialect.separator, reading.quotedNumbers));
        }
    }

    // Lines around the data, row numbers under a name, blanks as the
    // separator, missing values: what is skipped and which columns are taken.
    void linesAndColumns_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("ambiguous");
        QTest::newRow("units_header_and_end") << "Zeit [s];Spannung [V]\n0;0,1\n1;2,1\n2;3,9\n3;6,2\nEnde\n"
                                              << QStringList{"0", "0,1"} << 4 << false;
        QTest::newRow("mean_after_data") << "x;y\n1;2,0\n2;4,1\n3;6,2\nMittelwert;2,0;4,35\n" << QStringList{"1", "2,0"}
                                         << 3 << false;
        for (const char* name : {"Nr", "Nr.", "Index", "#", "Messung", "id", "Zeile", ""})
            QTest::addRow("counting_%s", name) << QStringLiteral("%1;Zeit;Spannung\n1;0,5;1,1\n2;1,5;2,9\n3;2,5;5,2\n").arg(name)
                                               << QStringList{"0,5", "1,1"} << 3 << false;
        QTest::newRow("counting_without_names") << "0;0,5;1,1\n1;1,5;2,9\n2;2,5;5,2\n" << QStringList{"0,5", "1,1"} << 3
                                                << false;
        QTest::newRow("counting_x_is_x") << "x;y\n1;0,5\n2;1,5\n3;2,5\n" << QStringList{"1", "0,5"} << 3 << false;
        QTest::newRow("counting_named_otherwise") << "Zeit;A;B\n1;0,5;1,1\n2;1,5;2,9\n3;2,5;5,2\n"
                                                  << QStringList{"1", "0,5"} << 3 << true;
        QTest::newRow("logger_settings") << "Logger;TL-200\nKanal;2\n\nZeit;Spannung\n0,5;1,1\n1,5;2,9\n2,5;5,2\n"
                                         << QStringList{"0,5", "1,1"} << 3 << false;
        QTest::newRow("fortran_columns") << "   1.5     2.5\n   2.5     4.0\n  10.0    -1.0\n" << QStringList{"1,5", "2,5"} << 3
                                         << false;
        QTest::newRow("missing_values") << "x;y\n1;2\n2;NA\n3;#N/A\n-;4\n5;nan\n6;NaN\n7;#NV\n8;\n9;10\n"
                                        << QStringList{"1", "2"} << 2 << false;
        QTest::newRow("word_inside_stays") << "x;y\n1;2\n2;abc\n3;4\n" << QStringList{"1", "2"} << 3 << false;
        QTest::newRow("comment_inside") << "x;y\n1;2\n# Pause\n3;4\n5;6\n" << QStringList{"1", "2"} << 3 << false;
    }
    void linesAndColumns() {
        QFETCH(QString, block);
        QFETCH(QStringList, firstRow);
        QFETCH(int, rows);
        QFETCH(bool, ambiguous);
        const data_reader::Reading reading = data_reader::ReadFile(block, u',', {});
        QCOMPARE(reading.cells.rows.value(0), firstRow);
        QCOMPARE(reading.cells.rows.size(), rows);
        QCOMPARE(reading.ambiguousColumns, ambiguous);
    }

    // Numbers as other tools and settings write them, each block imitated
    // byte for byte, read under both locales, opened and pasted: negatives
    // in accounting parentheses, with a trailing minus and with U+2212 in the
    // first and the last row; blanks between numbers with decimal commas
    // (gfortran's decimal='comma', R's write.table(dec = ",")) and with
    // thousands commas; units, currencies and percentages; Swiss and French
    // groups; Fortran's D exponent; "k.A." and its kin as missing values.
    void formsOfOtherTools_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<Pairs>("pairs");
        QTest::addColumn<QStringList>("units");  // of x and y, where read without
        const struct {
            const char* name;
            const char* block;
            Pairs pairs;
            QStringList units;
        } cases[] = {
            {"accounting_parentheses", "x;y\n(1.520,50);2\n3;4\n5;(6,5)\n", {{-1520.5, 2}, {3, 4}, {5, -6.5}}, {}},
            {"trailing_minus", "x;y\n1.520,50-;2\n3;4\n5;6,5-\n", {{-1520.5, 2}, {3, 4}, {5, -6.5}}, {}},
            {"typographic_minus", "x\ty\n\u22121520,5\t2\n3\t4\n5\t\u22126,5\n", {{-1520.5, 2}, {3, 4}, {5, -6.5}}, {}},
            {"dashes_and_full_width", "x;y\n\u20131;2\n\uff0d3;4\n5;\ufe636\n", {{-1, 2}, {-3, 4}, {5, -6}}, {}},
            {"gfortran_decimal_comma",
             "   0,0000000000000000        21,399999999999999     \n"
             "   1,0000000000000000        23,199999999999999     \n"
             "   2,0000000000000000        25,000000000000000     \n",
             {{0, 21.399999999999999}, {1, 23.199999999999999}, {2, 25}}, {}},
            {"r_write_table_dec_comma", "\"x\" \"y\"\n\"1\" 0,5 2,1\n\"2\" 1,5 4,2\n\"3\" 2,5 6\n",
             {{0.5, 2.1}, {1.5, 4.2}, {2.5, 6}}, {}},
            {"blanks_thousands_comma", "1,234.5 2,345.25\n2,000.5 3,100.75\n3,500.0 4,000.5\n",
             {{1234.5, 2345.25}, {2000.5, 3100.75}, {3500, 4000.5}}, {}},
            {"units", "Masse;L\u00e4nge\n50 g;2,45 cm\n60 g;2,9 cm\n70 g;3,41 cm\n", {{50, 2.45}, {60, 2.9}, {70, 3.41}},
             {"g", "cm"}},
            {"currency", "Menge;Preis\n1;1.250,00 \u20ac\n2;2.500,50 \u20ac\n3;3.750,00 \u20ac\n",
             {{1, 1250}, {2, 2500.5}, {3, 3750}}, {"", "\u20ac"}},
            {"percent", "x;Anteil\n1;12 %\n2;2,1%\n3;30 %\n", {{1, 12}, {2, 2.1}, {3, 30}}, {"", "%"}},
            {"swiss_groups", "x;y\n1;1\u2019250.00\n2;2\u2019500.50\n3;3\u2019750.00\n", {{1, 1250}, {2, 2500.5}, {3, 3750}}, {}},
            {"french_groups", "x;y\n1;1\u202f250,00\n2;2\u00a0500,50\n3;3\u202f750,00\n", {{1, 1250}, {2, 2500.5}, {3, 3750}}, {}},
            {"fortran_d_exponent", "  1.0D+00  0.47D+01\n  2.0D+00  0.94D+01\n  3.0D+00  1.41D+01\n",
             {{1, 4.7}, {2, 9.4}, {3, 14.1}}, {}},
            {"german_missing_values", "x;y\n1;2\n2;k.A.\n3;n.b.\n4;\u2014\n5;6\n", {{1, 2}, {5, 6}}, {}},
            {"a_form_per_column", "x;y\n1,250.00;48.250,40\n2,500.50;49.100,00\n3,750.00;50.000,25\n",
             {{1250, 48250.4}, {2500.5, 49100}, {3750, 50000.25}}, {}},
        };
        for (const auto& c : cases)
            for (QChar decimal : {QChar(u','), QChar(u'.')})
                QTest::addRow("%s_%s", c.name, decimal == u',' ? "de" : "en")
                    << QString::fromUtf8(c.block) << decimal << c.pairs << c.units;
    }
    void formsOfOtherTools() {
        QFETCH(QString, block);
        QFETCH(QChar, decimal);
        QFETCH(Pairs, pairs);
        QFETCH(QStringList, units);
        const data_reader::Reading file = data_reader::ReadFile(block, decimal, {});
        const data_reader::Reading pasted = data_reader::ReadPaste(block, decimal, {});
        for (const data_reader::Reading* reading : {&file, &pasted}) {
            QCOMPARE(PairsOf(*reading, decimal), pairs);
            if (!units.isEmpty()) {
                QCOMPARE(reading->columnUnits.value(reading->dialect.xColumn), units.value(0));
                QCOMPARE(reading->columnUnits.value(reading->dialect.yColumn), units.value(1));
                QVERIFY2(ReadingNotice(*reading, ReadingKind::File).contains(QStringLiteral("Einheiten abgetrennt")),
                         qPrintable(ReadingNotice(*reading, ReadingKind::File)));
            }
        }
        if (units.value(1) == u"cm") QCOMPARE(file.header, (QStringList{"Masse [g]", "Länge [cm]"}));
    }

    // The names line is the one right above the data; one more above joins
    // in, a line of units in brackets joins its names, and a column without
    // a name is told by its number beside the named ones.
    void namesLines_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QString>("notice");
        QTest::newRow("pandas_two_levels") << "Position,Position,Messung\nx [mm],y [mm],Nr\n0.5,1.1,1\n1.5,2.9,2\n2.5,5.2,3\n"
                                           << QStringList{"Position / x [mm]", "Position / y [mm]"}
                                           << "x = „Position / x [mm]“, y = „Position / y [mm]“; übersprungen: 2 Kopfzeilen "
                                              "und die Spalte „Messung / Nr“.";
        QTest::newRow("units_line") << "Zeit;Spannung\n[s];[V]\n0;0,1\n1;2,1\n2;3,9\n"
                                    << QStringList{"Zeit [s]", "Spannung [V]"} << "Übersprungen: 2 Kopfzeilen.";
        QTest::newRow("one_name_empty") << "x;y;;Ort\n1;2;3;A\n2;4;5;B\n3;6;7;C\n" << QStringList{"x", "y"}
                                        << "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und die Spalten 3 und „Ort“.";
    }
    void namesLines() {
        QFETCH(QString, block);
        QFETCH(QStringList, header);
        QFETCH(QString, notice);
        const data_reader::Reading reading = data_reader::ReadFile(block, u',', {});
        QVERIFY(!reading.Ambiguous());
        QCOMPARE(reading.header, header);
        QCOMPARE(ReadingNotice(reading, ReadingKind::File), notice);
    }

    // A number no form reads stays a data line with its cell as it stood,
    // for "Rechnen" to name: in the first row, the last, and where a column
    // mixes units, never a header or trailing line.
    void numberLikeCellsStay_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::newRow("first_row") << "x;y\n1.2.3;2\n2;4\n3;6\n" << 0 << 0 << "1.2.3";
        QTest::newRow("last_row") << "x;y\n1;2\n2;4\n3;6..5\n" << 2 << 1 << "6..5";
        QTest::newRow("mixed_units") << "x;y\n1;50 g\n2;0,06 kg\n3;70 g\n" << 0 << 1 << "50 g";
    }
    void numberLikeCellsStay() {
        QFETCH(QString, block);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, cell);
        for (QChar decimal : {QChar(u','), QChar(u'.')}) {
            const data_reader::Reading reading = data_reader::ReadFile(block, decimal, {});
            QCOMPARE(reading.cells.rows.size(), 3);
            QCOMPARE(reading.cells.rows[row].value(column), cell);
            QCOMPARE(reading.dialect.headerLines, 1);
            QCOMPARE(reading.trailingLines, 0);
        }
    }

    // A number is a whole field: a quoted one that ends in a line break is a
    // word, and lands in its cell as it stands, for "Rechnen" to name.
    void aLineBreakEndsNoNumber() {
        const data_reader::Reading reading =
            data_reader::ReadFile(QStringLiteral("x;y\n1;2\n\"9,999999\n\";1\n2;3\n"), u',', {});
        QCOMPARE(reading.cells.rows.size(), 3);
        QCOMPARE(reading.cells.rows[1].value(0), QStringLiteral("9,999999\n"));
    }

    // UTF-16 without a byte-order mark is told by its NUL bytes, in either
    // byte order; text with a stray NUL is still refused.
    void utf16WithoutMark() {
        const QString text = QStringLiteral("Länge;Masse\r\n1,5;2,5\r\n");
        for (QStringConverter::Encoding encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            QStringEncoder encode(encoding);
            bool mark = true;
            QCOMPARE(data_reader::DecodeFile(encode(text), &mark), text);
            QVERIFY(!mark);
        }
        QVERIFY(!data_reader::DecodeFile(QByteArray("1;2\n\0\x01\x02", 7)));
    }
};

REGRESSION_TEST_MAIN(ReaderFilesTest)

#include "reader_files_test.moc"
