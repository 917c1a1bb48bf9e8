// Files and pastes as real tools write them, read through the window into
// the right x and y: R, pandas, Python's csv, spreadsheets' Unicode text,
// older Windows files, instruments' units rows; and the preview where a file
// reads more than one way.
#include <QComboBox>
#include <QFile>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "engine/engine.h"
#include "qt_test_main.h"
#include "ui/import_preview.h"
#include "ui/pairs_file_actions.h"
#include "window_fixture.h"

class DataReaderTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    PairsFileActions* files() const { return form->findChild<PairsFileActions*>(); }

    QString Write(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("daten.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
        return path;
    }

    // x1, y1, x2, y2 and the count as the table holds them.
    QStringList Table() const {
        return {Grid()->Cells(0, 1), Grid()->Cells(1, 1), Grid()->Cells(0, 2), Grid()->Cells(1, 2),
                QString::number(engine::State.PairCount)};
    }

    // Acts on the preview once it shows.
    static void OnPreview(std::function<void(ImportPreview*)> act) {
        QTimer::singleShot(0, [act] {
            if (auto* preview = qobject_cast<ImportPreview*>(QApplication::activeModalWidget())) act(preview);
        });
    }

    QTemporaryDir dir;

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // The column in which the program marks pairs left out, in a file
    // written by R with other names for x and y: no preview, no column
    // named as skipped, the two pairs left out again.
    void theMarkOfPairsLeftOut() {
        QVERIFY(files()->OpenPairs(QStringLiteral(READER_FILES "/r_write_csv2_excluded.csv")));
        QCOMPARE(Table(), (QStringList{"0,125", "-0,33", "1,25", "2,125", "5"}));
        QCOMPARE(Grid()->ExcludedRows(), (QList<int>{2, 5}));
        QVERIFY2(!LastReport().contains(QStringLiteral("ausgeschlossen")), qPrintable(LastReport()));
        // A file without it takes every row in again.
        QVERIFY(files()->OpenPairs(QStringLiteral(READER_FILES "/r_write_csv2.csv")));
        QVERIFY(Grid()->ExcludedRows().isEmpty());
    }

    void dialects_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("table");  // x1, y1, x2, y2, count
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("pastes");  // the same block pasted gives the same table
        const QStringList pairs{"1,5", "2,5", "2,5", "4", "3"};
        QTest::newRow("r_write_csv2") << QByteArray("\"\";\"x\";\"y\"\r\n\"1\";1,5;2,5\r\n\"2\";2,5;4\r\n\"3\";3;5,5\r\n")
                                      << pairs << "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit Zeilennamen." << true;
        QTest::newRow("pandas_semicolon_comma") << QByteArray(";x;y\n0;1,5;2,5\n1;2,5;4\n2;3;5,5\n") << pairs
                                                << "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und 1 Spalte mit "
                                                   "Zeilennamen."
                                                << true;
        QTest::newRow("python_csv_dot_decimals") << QByteArray("x,y\r\n1.5,2.5\r\n2.5,4\r\n3,5.5\r\n") << pairs << ""
                                                 << false;
        QTest::newRow("r_write_csv_quoted") << QByteArray("\"x\",\"y\"\n1.5,2.5\n2.5,4\n3,5.5\n") << pairs << "" << false;
        QTest::newRow("blank_lines_at_the_end") << QByteArray("x;y\n1,5;2,5\n2,5;4\n3;5,5\n\n\n;\n") << pairs
                                                << "Übersprungen: 1 Kopfzeile und 3 leere Zeilen." << false;
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("utf16_unicode_text") << QByteArray(utf16(QStringLiteral("Länge\tMasse\r\n1,5\t2,5\r\n2,5\t4\r\n3\t5,5\r\n")))
                                            << pairs << "" << false;
        QTest::newRow("windows_1252") << QByteArray("L\xE4nge;Wert\n1,5;2,5\n2,5;4\n3;5,5\n") << pairs << "" << false;
        QTest::newRow("units_row") << QByteArray("Zeit\tWeg\nx [s]\ty [m]\n1,5\t2,5\n2,5\t4\n3\t5,5\n") << pairs
                                   << "Übersprungen: 2 Kopfzeilen." << true;
        QTest::newRow("thousands") << QByteArray("x;y\n1.234,5;2\n2.345,5;3\n3.456,5;5\n")
                                   << QStringList{"1234,5", "2", "2345,5", "3", "3"} << "" << false;
        QTest::newRow("named_columns_of_three") << QByteArray("t;x;y\n0;1,5;2,5\n1;2,5;4\n2;3;5,5\n") << pairs
                                                << "x = „x“, y = „y“; übersprungen: 1 Kopfzeile und die Spalte „t“." << false;
        QTest::newRow("stray_tabs_and_blanks") << QByteArray(" 1,5 ; 2,5\t\n2,5;4\n3;5,5\n") << pairs << "" << true;
    }
    void dialects() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, table);
        QFETCH(QString, notice);
        QFETCH(bool, pastes);
        QVERIFY(files()->OpenPairs(Write(bytes)));
        QCOMPARE(Table(), table);
        QCOMPARE(LastReport(), notice);
        if (!pastes) return;
        form->Button2->click();
        reports.clear();
        Grid()->SelectCell(0, 1);
        Grid()->PasteText(QString::fromUtf8(bytes));
        QCOMPARE(Table(), table);
    }

    // A paste with a header row skips it; dot decimals take the locale's
    // comma, and the notice says so.
    void pastesReadAsFilesDo() {
        Grid()->SelectCell(0, 1);
        Grid()->PasteText(QStringLiteral("x\ty\n1.5\t2.5\n2.5\t4\n"));
        QCOMPARE(Table(), (QStringList{"1,5", "2,5", "2,5", "4", "3"}));
        QCOMPARE(LastReport(), QStringLiteral("Übersprungen: 1 Kopfzeile. Die Zahlen wurden in die Schreibweise mit dem "
                                              "eigenen Dezimaltrennzeichen übernommen."));
        // Text alone is pasted as it stands.
        Grid()->SelectCell(1, 3);
        Grid()->PasteText(QStringLiteral("Messwert"));
        QCOMPARE(Grid()->Cells(1, 3), QStringLiteral("Messwert"));
        // Typing by hand still follows the grammar: "1.5" stays as typed.
        TypeCell(0, 3, QStringLiteral("1.5"));
        QCOMPARE(Grid()->Cells(0, 3), QStringLiteral("1.5"));
    }

    // Three numeric columns without names: the preview shows them; Enter
    // takes the first two, another choice takes others, Escape changes
    // nothing.
    void previewWhereAFileIsAmbiguous() {
        const QString path = Write("0,5;10;100\n1,5;20;200\n2,5;30;300\n");
        FillRows(3, [](int, int) { return QStringLiteral("a"); });
        const int undoSteps = Grid()->UndoStack()->count();
        OnPreview([](ImportPreview* preview) {
            QCOMPARE(preview->XColumn()->currentIndex(), 0);
            QCOMPARE(preview->YColumn()->currentIndex(), 1);
            QCOMPARE(preview->Table()->rowCount(), 3);
            QCOMPARE(preview->Table()->item(0, 2)->text(), QStringLiteral("100"));
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        QVERIFY(!files()->OpenPairs(path));
        QCOMPARE(Grid()->Cells(0, 1), QStringLiteral("a"));
        QCOMPARE(Grid()->UndoStack()->count(), undoSteps);
        OnPreview([](ImportPreview* preview) {
            preview->YColumn()->setCurrentIndex(2);
            emit preview->YColumn()->activated(2);
            QTest::keyClick(preview, Qt::Key_Return);
        });
        QVERIFY(files()->OpenPairs(path));
        QCOMPARE(Table(), (QStringList{"0,5", "100", "1,5", "200", "3"}));
        OnPreview([](ImportPreview* preview) { QTest::keyClick(preview, Qt::Key_Return); });
        QVERIFY(files()->OpenPairs(path));
        QCOMPARE(Table(), (QStringList{"0,5", "10", "1,5", "20", "3"}));
    }

    // "1.234" alone reads as a thousand or as one and a bit: the preview
    // asks, offering the reading of printf's "%.3f" first (every number with
    // three decimals), and its decimal choice reads the file again.
    void previewChoosesTheDecimalSeparator() {
        const QString path = Write("x;y\n1.234;2.345\n3.456;4.567\n5.678;6.789\n");
        OnPreview([](ImportPreview* preview) {
            const int shown = preview->Decimal()->currentIndex();
            preview->Decimal()->setCurrentIndex(2);  // the locale's comma, thousands with a dot
            emit preview->Decimal()->activated(2);
            QTest::keyClick(preview, Qt::Key_Return);
            QCOMPARE(shown, 1);  // a dot: 1.5
        });
        QVERIFY(files()->OpenPairs(path));
        QCOMPARE(Table(), (QStringList{"1234", "2345", "3456", "4567", "3"}));
    }

    // A paste whose numbers read two ways asks as an open does: the preview
    // shows the numbers as they will be read, the locale's reading first;
    // Escape pastes nothing, another form is taken as chosen.
    void pasteThatReadsTwoWaysAsks() {
        const QString block = QStringLiteral("1.250\t2.500\n2.125\t4.375\n3.000\t6.250\n");
        Grid()->SelectCell(0, 1);
        const int undoSteps = Grid()->UndoStack()->count();
        // Every number has three decimals, as "%.3f" writes them: that
        // reading comes first. The dialog closes before a check can fail.
        QString first, form;
        OnPreview([&](ImportPreview* preview) {
            first = preview->Table()->item(0, 0)->text();
            form = preview->Decimal()->currentText();
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        Grid()->PasteText(block);
        QCOMPARE(first, QStringLiteral("1,250"));
        QCOMPARE(form, QStringLiteral("Punkt: 1.5"));
        QCOMPARE(Grid()->Cells(0, 1), QString());
        QCOMPARE(Grid()->UndoStack()->count(), undoSteps);
        QVERIFY(reports.empty());
        OnPreview([&](ImportPreview* preview) {
            const int grouped = preview->Decimal()->findText(QStringLiteral("Komma, Tausender mit Punkt: 1.234,5"));
            preview->Decimal()->setCurrentIndex(grouped);
            emit preview->Decimal()->activated(grouped);
            first = preview->Table()->item(0, 0)->text();
            QTest::keyClick(preview, Qt::Key_Return);
        });
        Grid()->PasteText(block);
        QCOMPARE(first, QStringLiteral("1250"));
        QCOMPARE(Table(), (QStringList{"1250", "2500", "2125", "4375", "3"}));
    }

    // A file R wrote with row names fits as the pairs typed by hand do.
    void rowNamesFileFitsAsTyped() {
        FillRows(5, [](int column, int row) {
            static const char* const cells[][2] = {{"0,125", "-0,33"}, {"1,25", "2,125"}, {"2,5", "4,375"},
                                                   {"3,75", "6,5"}, {"5", "9,25"}};
            return QString::fromLatin1(cells[row - 1][column]);
        });
        form->Button1->click();
        const QStringList typed{form->Label2->text(), form->Label9->text(), form->Label10->text()};
        form->Button2->click();
        QVERIFY(files()->OpenPairs(QStringLiteral(READER_FILES "/r_write_table.txt")));
        QCOMPARE(engine::State.PairCount, 5);
        form->Button1->click();
        QCOMPARE((QStringList{form->Label2->text(), form->Label9->text(), form->Label10->text()}), typed);
    }
};

REGRESSION_TEST_MAIN(DataReaderTest)

#include "data_reader_test.moc"
