// Results, chart and pairs in and out of the window: the copied results, the
// chart's images, files of pairs opened, saved and dropped, and a round trip
// through a real spreadsheet.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "engine/engine.h"
#include "known_answers.h"
#include "qt_test_main.h"
#include "ui/chart_export.h"
#include "ui/import_preview.h"
#include "ui/pairs_file_actions.h"
#include "ui/results_clipboard.h"
#include "ui/save_dialog.h"
#include "window_fixture.h"

// Each test drives a real window through its buttons, keys, dialogs and drag events, then checks
// what came out: clipboard, files, cells, or the messages gathered in reports. The slots run on
// one object, so dir and its files last from test to test, while the window is opened by init()
// and closed by cleanup() around each one. Modal dialogs block the call that opens them, so their
// answers are queued first, by AnswerFileDialog or TakePreviewDefaults.
class ExchangeTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    ChartExport* chart() const { return form->findChild<ChartExport*>(); }
    // Looked up anew on each call, like chart(), because the form changes from test to test and a
    // pointer kept from an earlier window would not belong to the current one.
    PairsFileActions* files() const { return form->findChild<PairsFileActions*>(); }

    // Types the pairs whose results are known and presses the button that fits them. FillRows
    // counts rows from 1 and the arrays from 0, hence row - 1. Tests that need a chart or results
    // call this first, since init() only opens the window.
    void FitThreePoints() {
        FillRows(3, [](int column, int row) {
            return QString::fromUtf8((column == 0 ? known_answers::ThreePointsX : known_answers::ThreePointsY)[row - 1]);
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }

    // Returns the path, or a null string if the file cannot be opened or is written short. The
    // name may contain a folder, which must already exist. The local QFile closes on return, so
    // the bytes are on disk before a caller opens the path.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
        return path;
    }

    // Answers the next file dialog as a user does: it records the folder and
    // name it shows, then picks the filter and types the name (or cancels,
    // with no name).
    void AnswerFileDialog(const QString& filter, const QString& name, QString* folder = nullptr,
                          QString* proposed = nullptr) {
        // Must be queued before the call that opens the dialog: that call blocks in the dialog's
        // own event loop, and the timer fires there. Filter and name are copied into the lambda,
        // but folder and proposed are bare pointers, so their targets must outlive the dialog. One
        // call answers one dialog.
        QTimer::singleShot(0, [=, this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (folder) *folder = dialog->directory().absolutePath();
            if (proposed)
                if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) *proposed = edit->text();
            // Folder and proposed name are recorded before this, so a test can look at a dialog
            // and cancel it in one go.
            if (name.isEmpty()) return dialog->reject();
            // The filter comes first and its events are processed, because changing it may also
            // change the suffix in the name field. Typing afterwards over the selected text makes
            // the typed name the one that counts.
            if (!filter.isEmpty()) dialog->selectNameFilter(filter);
            QCoreApplication::processEvents();
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                edit->selectAll();
                QTest::keyClicks(edit, name);
            }
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object, which runs it as the slot it is.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    // Presses Enter in the preview, if the next open shows one: its
    // defaults are taken.
    static void TakePreviewDefaults() {
        // Queued before OpenPairs for the same reason as the file dialog's answer. If no preview
        // is shown, the active modal widget is null or of another type, the cast gives null, and
        // no key is pressed.
        QTimer::singleShot(0, [] {
            if (auto* preview = qobject_cast<ImportPreview*>(QApplication::activeModalWidget()))
                QTest::keyClick(preview, Qt::Key_Return);
        });
    }

    // Removed with its contents when the test object is destroyed, not after each test. A check
    // that a file does not exist therefore relies on no other test writing that name, and the
    // folder "kein" must never be created here.
    QTemporaryDir dir;

private slots:
    // Qt Test calls this before each test function and again before each data row, and does not
    // run the test if the check fails.
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void copiedResultsAreTabSeparatedLines() {
        FitThreePoints();
        // Emptied first, so that text left by an earlier copy cannot pass for the result of this
        // shortcut.
        QApplication::clipboard()->clear();
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        using known_answers::ThreePoints;
        // The line can be checked by hand. With the points (1, 1), (2, 2), (3, 4) the means are 2
        // and 7/3, the slope is 3/2 and the intercept 7/3 - 3 = -2/3. Numbers use the decimal
        // comma, and the sign of the intercept becomes the operator.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("a\t%1\nb\t%2\nrr\t%3\nsa\t%4\nsb\t%5\nsyx\t%6\nn\t3\n"
                                "y = +1,500000E+00 x - 6,666667E-01\n")
                     .arg(ThreePoints.a, ThreePoints.b, ThreePoints.rr, ThreePoints.sa, ThreePoints.sb,
                          ThreePoints.syx));
        QVERIFY(form->Label2->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    // Hovering a point names its pair in the cells' texts, a click selects
    // its row, and rows selected in the table are marked in the chart.
    void chartAnswersThePointer() {
        // Row r holds x = r,5 and y = r squared, so the third pair is (3.5, 9) and the fourth
        // (4.5, 16). The x texts carry a decimal comma, which lets the tooltip check tell the
        // cell's text from a reformatted number.
        FillRows(5, [](int column, int row) { return column == 0 ? QStringLiteral("%1,5").arg(row) : QString::number(row * row); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // The conversion to pixels below uses the axis ranges and rectangle, which are settled
        // only once the chart has been laid out with the fitted data.
        form->Chart1->replot();
        const auto pixelOf = [this](double x, double y) {
            return QPointF(form->Chart1->xAxis->coordToPixel(x), form->Chart1->yAxis->coordToPixel(y));
        };
        const QPointF third = pixelOf(3.5, 9);
        // PointAt counts pairs from 0, so the third is 2, while the tooltip and the table count
        // from 1. A position 20 pixels off in both directions is near no point and gives -1.
        QCOMPARE(form->Chart1->PointAt(third), std::pair(form->Series1, 2));
        QCOMPARE(form->Chart1->PointAt(third + QPointF(20, 20)).second, -1);
        QMouseEvent move(QEvent::MouseMove, third, form->Chart1->mapToGlobal(third), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form->Chart1, &move);
        // The tooltip need not be up as soon as the event returns, so this polls until the text
        // matches or the time runs out.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Paar 3: x = 3,5; y = 9"));

        QTest::mouseClick(form->Chart1, Qt::LeftButton, {}, pixelOf(4.5, 16).toPoint());
        QCOMPARE(form->StringGrid1->SelectedRows(), QList<int>{4});
        form->Chart1->replot();
        QCOMPARE(form->Series1->HighlightGraph()->data()->size(), 1);
        // The one highlighted point is the clicked pair, x = 4.5. Selecting the whole table below
        // must highlight the five filled pairs and nothing for the empty rows.
        QCOMPARE(form->Series1->HighlightGraph()->data()->at(0)->key, 4.5);
        form->StringGrid1->selectAll();
        form->Chart1->replot();
        QCOMPARE(form->Series1->HighlightGraph()->data()->size(), 5);
    }

    void chartImagesHaveTheChartsSize_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "diagramm.png";
        QTest::newRow("svg") << "diagramm.svg";
        QTest::newRow("pdf") << "diagramm.pdf";
    }
    void chartImagesHaveTheChartsSize() {
        QFETCH(QString, name);
        FitThreePoints();
        const QString path = dir.filePath(name);
        QVERIFY(chart()->SaveChart(path));
        const QSize size = form->Chart1->size();
        if (name.endsWith(u"png")) {  // print size: three times the screen's, 300 dpi, on white
            const QImage image(path);
            QCOMPARE(image.size(), 3 * size);
            // PNG stores its resolution in whole dots per metre: 300 / 0.0254 = 11811.02, so 11811
            // is expected.
            QCOMPARE(image.dotsPerMeterX(), qRound(300 / 0.0254));
            QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
            // The file has a white background, but the chart on screen must still have the button
            // colour after saving; an export that left its white behind would show here.
            QCOMPARE(form->Chart1->grab().toImage().pixelColor(0, 0), form->palette().color(QPalette::Button));
        } else if (name.endsWith(u"svg")) {
            QSvgRenderer drawing(path);
            QVERIFY(drawing.isValid());
            QCOMPARE(drawing.viewBox(), QRect(QPoint(0, 0), size));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray svg = file.readAll();
            // Every font named has fallbacks ending in a generic family.
            QVERIFY(svg.contains("font-family=\"'MS Sans Serif', 'Liberation Sans', 'DejaVu Sans', sans-serif\""));
            QVERIFY(svg.contains("font-family=\"'Arial', 'Liberation Sans', 'DejaVu Sans', sans-serif\""));
            // Looks for a font-family whose value does not begin with a quoted name, which would
            // be one written without the list of fallbacks.
            QVERIFY(!QRegularExpression(QStringLiteral("font-family=\"[^']")).match(QString::fromUtf8(svg)).hasMatch());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray pdf = file.readAll();
            QVERIFY(pdf.startsWith("%PDF-"));
            // One page of the chart's size in points, 72 to the inch.
            const auto box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"))
                                 .match(QString::fromLatin1(pdf));
            QVERIFY(box.hasMatch());
            // A screen pixel counts as 1/96 inch and a point is 1/72 inch, so the factor is 72 /
            // 96 = 0.75: 400 pixels become 300 points. Less than one point of difference is
            // allowed for rounding the page size.
            QVERIFY2(std::abs(box.captured(1).toDouble() - size.width() * 0.75) < 1 &&
                         std::abs(box.captured(2).toDouble() - size.height() * 0.75) < 1,
                     qPrintable(box.captured(0)));
        }
        QVERIFY(reports.empty());
        // The copy: PNG at twice the screen's size, and SVG.
        chart()->CopyChart();
        // The clipboard owns this object, and it holds good only until the clipboard's contents
        // change.
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QCOMPARE(QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG").size(), 2 * size);
        QVERIFY(copied->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    }

    // The typed suffix decides the format whatever filter is selected; a
    // name without one gets the filter's; an unknown one keeps the filter's
    // format and gets its suffix.
    void typedNameDecidesTheFormat_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("magic");
        // The first bytes of each format. They show what was really written, which the file's
        // suffix alone would not.
        const QByteArray png("\x89PNG"), svg("<?xml"), pdf("%PDF-");
        QTest::newRow("pdf_under_png") << "chart.pdf" << "PNG-Bild, dreifache Größe, 300 dpi (*.png)" << "chart.pdf" << pdf;
        QTest::newRow("png_under_svg") << "chart.png" << "SVG-Grafik (*.svg)" << "chart.png" << png;
        QTest::newRow("svg_under_pdf") << "Grafik.svg" << "PDF-Dokument (*.pdf)" << "Grafik.svg" << svg;
        QTest::newRow("no_suffix") << "chart" << "PDF-Dokument (*.pdf)" << "chart.pdf" << pdf;
        QTest::newRow("unknown_suffix") << "chart.jpeg" << "PNG-Bild, dreifache Größe, 300 dpi (*.png)" << "chart.jpeg.png" << png;
    }
    void typedNameDecidesTheFormat() {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        FitThreePoints();
        QSettings settings(dir.filePath(QStringLiteral("einstellungen.ini")), QSettings::IniFormat);
        // Makes the dialog start in the temporary folder, so that a bare name such as "chart" is
        // written there.
        settings.setValue(QStringLiteral("Ordner/Diagramm"), dir.path());
        SetFolderSettings(&settings);
        // Declared after settings and so run before it is destroyed, also when a failed check
        // returns early. Without it the window code would keep a pointer to a dead local object.
        const auto forget = qScopeGuard([] { SetFolderSettings(nullptr); });
        AnswerFileDialog(filter, typed);
        chart()->SaveWithDialog();
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QFile file(dir.filePath(written));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
        QVERIFY(file.readAll().startsWith(magic));
    }

    // A name typed with a double quote is refused with a message, never
    // saved under the part Qt's dialog reads between the quotes.
    void aQuoteInATypedNameIsRefused() {
        FitThreePoints();
        QSettings settings(dir.filePath(QStringLiteral("zitat.ini")), QSettings::IniFormat);
        // Pairs and charts remember their folders under separate keys; this is the one the pairs'
        // dialog reads.
        settings.setValue(QStringLiteral("Ordner/Wertepaare"), dir.path());
        SetFolderSettings(&settings);
        const auto forget = qScopeGuard([] { SetFolderSettings(nullptr); });
        AnswerFileDialog(QString(), QStringLiteral("Messung \"final\".csv"));
        files()->SaveWithDialog();
        QVERIFY2(LastReport().contains(QStringLiteral("Anführungszeichen")), qPrintable(LastReport()));
        // Splitting the typed text at its quotes leaves "final" between them, which with the
        // suffix for pairs would be final.csv. Neither that file nor one with the full name may
        // appear.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("final.csv"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Messung \"final\".csv"))));
    }

    // Open and save start in the folder last used for their kind, the
    // documents folder before any use; save proposes the opened file's name.
    void dialogsRemember() {
        QSettings settings(dir.filePath(QStringLiteral("erinnert.ini")), QSettings::IniFormat);
        SetFolderSettings(&settings);
        const auto forget = qScopeGuard([] { SetFolderSettings(nullptr); });
        QCOMPARE(StartFolder(FileKind::Pairs), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QDir(dir.path()).mkdir(QStringLiteral("messungen"));
        const QString years = Write(QStringLiteral("messungen/years.csv"), "Jahr;Wert\r\n1;2\r\n2;4\r\n3;7\r\n");
        QString shownFolder, shownName;
        // The answer is an absolute path, so the file is found wherever the dialog starts. What
        // matters is that opening it records its folder for pairs.
        AnswerFileDialog(QString(), years, &shownFolder);
        files()->OpenWithDialog();
        QCOMPARE(StartFolder(FileKind::Pairs), dir.filePath(QStringLiteral("messungen")));
        // Opening pairs must not move the start folder for charts, which has not been used yet.
        QCOMPARE(StartFolder(FileKind::Chart), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        AnswerFileDialog(QString(), QString(), &shownFolder, &shownName);  // cancelled
        files()->SaveWithDialog();
        QCOMPARE(shownFolder, dir.filePath(QStringLiteral("messungen")));
        QCOMPARE(shownName, QStringLiteral("years.csv"));
        AnswerFileDialog(QString(), QString(), &shownFolder, &shownName);
        chart()->SaveWithDialog();
        // The chart's dialog takes the base name of the opened pairs and adds its own suffix:
        // years.csv becomes years.png.
        QCOMPARE(shownName, QStringLiteral("years.png"));
    }

    // Each pair format is written as it was read: tabs in .tsv, ";" in .csv
    // and .txt under a "," locale, the opened file's names and byte-order
    // mark, numbers as they stand; and opens again into the same cells.
    void pairFilesKeepWhatTheyHad_data() {
        QTest::addColumn<QByteArray>("opened");  // empty: typed into the table
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray bom("\xEF\xBB\xBF");
        QTest::newRow("typed_csv") << QByteArray() << "paare.csv" << QByteArray("x;y\r\n1,5;2\r\n2;4\r\n3;7,25\r\n");
        QTest::newRow("typed_tsv") << QByteArray() << "paare.tsv" << QByteArray("x\ty\r\n1,5\t2\r\n2\t4\r\n3\t7,25\r\n");
        QTest::newRow("names_kept") << QByteArray("Zeit;Wert\n1,5;2\n2;4\n3;7,25\n") << "paare.txt"
                                    << QByteArray("Zeit;Wert\r\n1,5;2\r\n2;4\r\n3;7,25\r\n");
        QTest::newRow("bom_kept") << bom + "x;y\n1,5;2\n2;4\n3;7,25\n" << "paare.csv"
                                  << bom + "x;y\r\n1,5;2\r\n2;4\r\n3;7,25\r\n";
        // The file read has tabs although it is stored as vorher.csv, so the separator has to come
        // from its contents. It had no byte-order mark; the ä and ß in the names are the reason
        // for the one in the saved file.
        QTest::newRow("non_ascii_names_get_a_bom") << QByteArray("Länge\tMaß\n1,5\t2\n2\t4\n3\t7,25\n") << "paare.tsv"
                                                   << bom + "Länge\tMaß\r\n1,5\t2\r\n2\t4\r\n3\t7,25\r\n";
    }
    void pairFilesKeepWhatTheyHad() {
        QFETCH(QByteArray, opened);
        QFETCH(QString, name);
        QFETCH(QByteArray, saved);
        if (opened.isEmpty())
            FillRows(3, [](int column, int row) {
                // The list runs pair by pair: row 3, column 1 gives 2 * 2 + 1 = 5, which is
                // "7,25".
                return QStringList{"1,5", "2", "2", "4", "3", "7,25"}[2 * (row - 1) + column];
            });
        else
            QVERIFY(files()->OpenPairs(Write(QStringLiteral("vorher.csv"), opened)));
        const QString path = dir.filePath(name);
        QVERIFY(files()->SavePairs(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        // Clears the table, so that the cells checked below can only come from the file.
        form->Button2->click();
        QVERIFY(files()->OpenPairs(path));
        QCOMPARE(engine::State.PairCount, 3);
        QCOMPARE(form->StringGrid1->Cells(0, 1), QStringLiteral("1,5"));
        QCOMPARE(form->StringGrid1->Cells(1, 3), QStringLiteral("7,25"));
        QVERIFY(files()->SavePairs(path));  // the names and the mark come back with it
        QVERIFY(file.seek(0));
        QCOMPARE(file.readAll(), saved);
    }

    void failedWritesSayWhy() {
        QVERIFY(!chart()->SaveChart(dir.filePath(QStringLiteral("kein/ordner/diagramm.png"))));
        QVERIFY(!chart()->SaveChart(dir.filePath(QStringLiteral("diagramm.bmp"))));
        QVERIFY(!files()->SavePairs(dir.filePath(QStringLiteral("kein/ordner/paare.csv"))));
        // Each failure gives exactly one message, in the order of the calls, so reports[0] is the
        // missing folder and reports[1] the unknown format.
        QCOMPARE(reports.size(), std::size_t(3));
        QCOMPARE(reports[0].text, QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: Die Datei oder ihr "
                                                 "Ordner existiert nicht.")
                                      .arg(dir.filePath(QStringLiteral("kein/ordner/diagramm.png"))));
        QCOMPARE(reports[1].text, QStringLiteral("Das Diagramm kann als PNG, SVG oder PDF gespeichert werden, nicht als "
                                                 "„diagramm.bmp“."));
    }

    void openFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        // For a refused file these are a, b, c, d and the count is 3, the table as it was before.
        QTest::addColumn<QStringList>("firstRows");  // x1, y1, x2, y2 as opened
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");  // empty: none; %1 stands for the file's path
        const QByteArray bom("\xEF\xBB\xBF");
        QTest::newRow("semicolons_header_crlf") << QByteArray("x;y\r\n1,5;2\r\n2,5;4,25\r\n3;7\r\n4;9\r\n")
                                                << QStringList{"1,5", "2", "2,5", "4,25"} << 4 << "";
        QTest::newRow("tabs_bom") << bom + "1\t2\n3\t4\n5\t6\n" << QStringList{"1", "2", "3", "4"} << 3 << "";
        // The comma is both separator and decimal sign here; only the quotes keep "1,5" in one
        // field.
        QTest::newRow("quoted_comma_as_ssconvert_writes")
            << QByteArray("x,y\n\"1,5\",2\n\"2,5\",\"4,25\"\n3,7\n") << QStringList{"1,5", "2", "2,5", "4,25"} << 3
            << "";
        // Inside quotes a separator does not split and a doubled quote stands for one, so the last
        // field reads c"d;e.
        QTest::newRow("quotes_with_separator")
            << QByteArray("1;2\n\"1,5\";\"c\"\"d;e\"\n3;4\n") << QStringList{"1", "2", "1,5", "c\"d;e"} << 3 << "";
        QByteArray many("x;y\n");
        // 1005 pairs after the header, against a table of 1000, leave 5 for the message; the
        // header is not counted among them.
        for (int i = 1; i <= 1005; ++i) many += QByteArray::number(i) + ';' + QByteArray::number(2 * i) + '\n';
        QTest::newRow("too_many_rows") << many << QStringList{"1", "2", "2", "4"} << 1000
                                       << "Nicht alles passte in die Tabelle. Nicht eingefügt: 5 Zeilen (die Tabelle "
                                          "fasst höchstens 1000 Wertepaare).";
        // The message tells which columns were used, but the file is still opened. It has two
        // lines, and the count stays at the 3 the table had before.
        QTest::newRow("too_many_columns") << QByteArray("1;2;3\n4;5;6\n") << QStringList{"1", "2", "4", "5"} << 3
                                          << "x = Spalte 1, y = Spalte 2; übersprungen: die Spalte 3.";
        // The length 7 is given because the data holds a zero byte; without it the array would end
        // there and be the valid file "1;2".
        QTest::newRow("binary") << QByteArray("1;2\n\0\x01\x02", 7) << QStringList{"a", "b", "c", "d"} << 3
                                << "Die Datei „%1“ ist in keiner unterstützten Kodierung (UTF-8, UTF-16, Windows-1252).";
        // Bytes that are no UTF-8 are Windows-1252, as older spreadsheets write.
        QTest::newRow("not_utf8_is_windows_1252") << QByteArray("1;2\n3;\xFF\xFE\n4;5\n") << QStringList{"1", "2", "3", "ÿþ"}
                                                  << 3 << "";
        // One byte over the limit. The row of exactly 16 MiB of line breaks below is still read
        // and refused for having no pairs, so the two fix the limit from both sides.
        QTest::newRow("too_large") << QByteArray(16 * 1024 * 1024 + 1, '1') << QStringList{"a", "b", "c", "d"} << 3
                                   << "Die Datei „%1“ ist größer als 16 MiB und wird nicht geöffnet.";
        // Nothing left once the header, blank lines and empty fields are
        // removed: what saving an empty table writes, a word, blank lines.
        for (const auto& [name, bytes] : {std::pair{"empty", QByteArray()}, {"header_only", QByteArray("x;y\r\n")},
                                          {"one_word", QByteArray("Messwerte\n")}, {"blank_lines", QByteArray("\n\n\r\n")},
                                          {"a_word_and_a_number", QByteArray("Messung 1\n")},
                                          {"words_beside_numbers", QByteArray("Messung;1\nProbe;2\n")},
                                          {"semicolon_lines", QByteArray(";\n;\n;\n")},
                                          {"header_and_empty_fields", QByteArray("x;y\n;\n \t \n")},
                                          {"sixteen_mib_of_line_breaks", QByteArray(16 * 1024 * 1024, '\n')}})
            QTest::newRow(name) << bytes << QStringList{"a", "b", "c", "d"} << 3
                                << "Die Datei „%1“ enthält keine Wertepaare.";
    }
    void openFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, firstRows);
        QFETCH(int, count);
        QFETCH(QString, message);
        // The table before: a, b / c, d, which a refused file leaves.
        FillRows(3, [](int column, int row) { return QString(QChar(u'a' + 2 * (row - 1) + column)); });
        const QString path = Write(QStringLiteral("daten.csv"), bytes);
        QVERIFY(!path.isEmpty());
        // Messages that begin this way are refusals. The others, about rows or columns left out,
        // come with a file that was opened.
        const bool refused = message.startsWith(QStringLiteral("Die Datei"));
        // Taken after the table is filled, so the steps of FillRows are not counted as the file's.
        const int undoSteps = form->StringGrid1->UndoStack()->count();
        TakePreviewDefaults();
        QCOMPARE(files()->OpenPairs(path), !refused);
        // Only messages with a placeholder get the path, since arg() on a text without one prints
        // a warning.
        QCOMPARE(LastReport(), message.isEmpty() ? QString() : message.contains(u'%') ? message.arg(path) : message);
        // A refused file leaves the undo history as it was; an opened one adds one step.
        QCOMPARE(form->StringGrid1->UndoStack()->count(), undoSteps + (refused ? 0 : 1));
        QCOMPARE(form->StringGrid1->Cells(0, 1), firstRows[0]);
        QCOMPARE(form->StringGrid1->Cells(1, 1), firstRows[1]);
        QCOMPARE(form->StringGrid1->Cells(0, 2), firstRows[2]);
        QCOMPARE(form->StringGrid1->Cells(1, 2), firstRows[3]);
        QCOMPARE(engine::State.PairCount, count);
        if (!refused) {  // one step to undo
            // A single undo must bring back the whole earlier table, even after 1000 rows were
            // read.
            form->StringGrid1->UndoStack()->undo();
            QCOMPARE(form->StringGrid1->Cells(0, 1), QStringLiteral("a"));
            QCOMPARE(engine::State.PairCount, 3);
        }
    }

    void savedPairsOpenAgainAndDropsOpen() {
        FitThreePoints();
        form->StringGrid1->SetCells(1, 2, QStringLiteral("2;5"));  // a text that must be quoted
        const QString path = dir.filePath(QStringLiteral("paare.csv"));
        QVERIFY(files()->SavePairs(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("x;y\r\n1;1\r\n2;\"2;5\"\r\n3;4\r\n"));

        form->Button2->click();
        QCOMPARE(form->StringGrid1->Cells(1, 2), QString());
        QMimeData data;
        // A file manager hands over files as URLs. The events keep only a pointer to data, so it
        // has to outlive both of them.
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &enter);
        // A real drag delivers a drop only to a widget that accepted the enter event. Events sent
        // directly skip that rule, so it is checked here.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &drop);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(form->StringGrid1->Cells(1, 2), QStringLiteral("2;5"));
        QCOMPARE(form->StringGrid1->Cells(0, 3), QStringLiteral("3"));
    }

    // Files saved here open in Gnumeric as numbers under a German locale
    // (its text importer, for files named .txt, splits at ";"), and a CSV
    // that ssconvert writes opens here.
    void roundTripThroughGnumeric() {
        const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
        if (ssconvert.isEmpty()) QSKIP("ssconvert is not installed (scripts/install-deps test installs it)");
        // Gives x = 1,5 to 3,5 and y = 11,5 to 13,5. With a decimal comma in each cell, a reader
        // that misses the locale would find texts instead of numbers.
        FillRows(3, [](int column, int row) { return QStringLiteral("%1,5").arg(column * 10 + row); });
        const QString saved = dir.filePath(QStringLiteral("paare.txt"));
        const QString sheet = dir.filePath(QStringLiteral("paare.gnumeric"));
        const QString written = dir.filePath(QStringLiteral("zurueck.csv"));
        QVERIFY(files()->SavePairs(saved));
        QProcess convert;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set for the child process alone; LC_ALL overrides any other locale variable it inherits.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        convert.setProcessEnvironment(environment);
        // The second conversion reads the sheet the first one writes, so the order matters.
        for (const auto& [from, to] : {std::pair{saved, sheet}, std::pair{sheet, written}}) {
            convert.start(ssconvert, {from, to});
            QVERIFY(convert.waitForFinished(60000));
            QCOMPARE(convert.exitCode(), 0);
        }
        // The sheet is gzipped XML: every cell of a pair is a number there
        // (ValueType 40), not a text (60).
        QProcess unzip;
        unzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), sheet});
        QVERIFY(unzip.waitForFinished(30000));
        const QByteArray xml = unzip.readAllStandardOutput();
        // Three pairs of two cells make six numbers; the header's names are texts. The check after
        // it shows that "13,5" was stored as the number 13.5.
        QCOMPARE(xml.count("ValueType=\"40\""), 6);
        QVERIFY(xml.contains("ValueType=\"40\">13.5<"));
        form->Button2->click();
        QVERIFY(files()->OpenPairs(written));
        QCOMPARE(form->StringGrid1->Cells(0, 1), QStringLiteral("1,5"));
        QCOMPARE(form->StringGrid1->Cells(1, 3), QStringLiteral("13,5"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        // The pairs lie exactly on y = x + 10, so a perfect fit with slope 1 must come out. A
        // value changed on the way through the spreadsheet would break it.
        QCOMPARE(form->Label2->text(), QStringLiteral("1,000000E+00"));
    }
};

// The class with Q_OBJECT stands in a source file, not a header, so moc's output is included
// below, after the class is complete; without it the meta-object would be undefined at link time.
REGRESSION_TEST_MAIN(ExchangeTest)

#include "exchange_test.moc"
