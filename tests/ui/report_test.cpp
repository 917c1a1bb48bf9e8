// The report as PDF, read back by poppler's pdftotext and pdfinfo: every
// figure with the window's digits, the table continued over numbered pages,
// and nothing for results that no longer answer the table.
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "known_answers.h"
#include "qt_test_main.h"
#include "ui/report.h"
#include "ui/report_printing.h"
#include "window_fixture.h"

class ReportTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    QTemporaryDir folder_;

    // The PDF's text, page by page as pdftotext lays it out.
    QString TextOf(const QByteArray& pdf, int* pages = nullptr) {
        const QString path = folder_.filePath(QStringLiteral("bericht.pdf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
        file.close();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        text.waitForFinished();
        if (pages) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {path});
            info.waitForFinished();
            for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
                if (line.startsWith(QStringLiteral("Pages:"))) *pages = line.mid(6).trimmed().toInt();
        }
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // The report as "Bericht als PDF" writes it, and as a 1200 dpi printer
    // prints it into a PDF: the two files' paths, empty where one failed.
    std::pair<QString, QString> PdfAndPrint(const ReportContent& content) {
        const QString pdfPath = folder_.filePath(QStringLiteral("pdf.pdf"));
        QFile pdf(pdfPath);
        const Outcome<QByteArray> bytes = ReportPdf(content);
        if (!bytes || !pdf.open(QIODevice::WriteOnly) || pdf.write(*bytes) != bytes->size()) return {};
        pdf.close();
        const QString printedPath = folder_.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPath);
        if (printer.resolution() <= 300 || !PaintReport(printer, content)) return {};
        return {pdfPath, printedPath};
    }

    // A word's box on page 1 as pdftotext -bbox gives it, in points; the
    // first where the word stands more than once.
    static QRectF WordBox(const QString& path, const QString& text) {
        QProcess boxes;
        boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                  QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
        boxes.waitForFinished();
        const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
        const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">%1<")
                .arg(QRegularExpression::escape(text)));
        const QRegularExpressionMatch found = word.match(html);
        return found.hasMatch() ? QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                                         QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()))
                                : QRectF();
    }

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void everyFigureWithTheWindowsDigits() {
        FillRows(36, [](int column, int row) {
            return QString::fromUtf8(known_answers::NorrisData[row - 1][column == 0 ? 1 : 0]);
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        testing_support::TypeInto(form->Edit1, QStringLiteral("500"));
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        const Outcome<ReportContent> content = form->CurrentReport();
        QVERIFY(content);
        int pages = 0;
        const QString text = TextOf(*ReportPdf(*content), &pages);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        QCOMPARE(pages, ReportPageCount(*content));
        for (const QString& figure :
             {QStringLiteral("Lineare Regression"), QStringLiteral("Daten aus der Tabelle"), QStringLiteral("n = 36"),
              form->Label2->text(), form->Label9->text(), form->Label10->text(), form->Label11->text(),
              form->Label13->text(), form->Label15->text(), QStringLiteral("2,032245E+00"),
              QStringLiteral("[1,001243E+00; 1,002990E+00]"), QStringLiteral("4,654041E-90"),
              QStringLiteral("y(x): Prognoseintervall"), QStringLiteral("Residuum"), QStringLiteral("Seite 1 von"),
              // the date with its four-digit year, as a filed record needs it
              QLocale().toString(content->made.date(), QStringLiteral("dd.MM.yyyy")),
              QStringLiteral("Modell: ohne Gewichte, mit Achsenabschnitt")})
            QVERIFY2(text.contains(figure), qPrintable(figure));
    }

    void aLongTableRunsOverNumberedPages() {
        FillRows(120, [](int column, int row) {
            return column == 0 ? QString::number(row) : QString::number(2 * row + row % 3);
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const Outcome<ReportContent> content = form->CurrentReport();
        QVERIFY(content);
        int pages = 0;
        const QString text = TextOf(*ReportPdf(*content), &pages);
        QVERIFY(pages >= 3);
        QCOMPARE(pages, ReportPageCount(*content));
        QCOMPARE(text.count(QStringLiteral("Residuum")), pages - 1 + 1);  // each table page's heading, and the plot
        QVERIFY2(text.contains(QStringLiteral("Seite %1 von %1").arg(pages)), qPrintable(text.right(200)));
        QVERIFY(text.contains(QStringLiteral("120 ")));
    }

    // "Druckvorschau …" through the menu shows the report's pages; the wait
    // cursor of their painting does not stay while the preview waits for the
    // user, nor after it.
    void previewShowsThePages() {
        FillRows(120, [](int column, int row) { return QString::number(column == 0 ? row : 3 * row + row % 5); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const int expected = ReportPageCount(*form->CurrentReport());
        int shown = -1;
        bool noCursorWhileWaiting = false;
        // The preview is modal: a timer looks for it until it is up, reads its
        // pages and closes it.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<QPrintPreviewDialog*>(window); preview && preview->isVisible()) {
                    if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) {
                        pages->updatePreview();
                        noCursorWhileWaiting = QApplication::overrideCursor() == nullptr;
                        shown = pages->pageCount();
                    }
                    preview->reject();
                }
        });
        poll.start(10);
        QAction* entry = nullptr;
        for (QAction* action : form->MenuBar()->findChild<QMenu*>(QStringLiteral("FileMenu"))->actions())
            if (action->text().remove(u'&').startsWith(QStringLiteral("Druckvorschau"))) entry = action;
        QVERIFY(entry);
        entry->trigger();
        QTRY_COMPARE(shown, expected);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QVERIFY(noCursorWhileWaiting);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The printer works at 1200 dpi, the PDF at 300: the same words take the
    // same place on the page in both.
    void thePrinterPrintsWhatThePdfShows() {
        FillRows(12, [](int column, int row) { return QString::number(column == 0 ? row : 3 * row + row % 5); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const Outcome<ReportContent> content = form->CurrentReport();
        QVERIFY(content);
        const auto [pdfPath, printedPath] = PdfAndPrint(*content);
        QVERIFY(!pdfPath.isEmpty());
        const QRectF shown = WordBox(pdfPath, QStringLiteral("Regression")), printed = WordBox(printedPath, QStringLiteral("Regression"));
        QVERIFY(!shown.isEmpty() && !printed.isEmpty());
        QVERIFY2(std::abs(shown.height() - printed.height()) < 0.5 && std::abs(shown.width() - printed.width()) < 1,
                 qPrintable(QStringLiteral("%1 × %2 against %3 × %4")
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(printed.width())
                                .arg(printed.height())));
    }

    // With the statistics window open the residual plot stands beside the
    // chart on page 1, its marked point marked, its texts at least 8 pt on
    // the PDF and the same on a 1200 dpi print; both plots name x as the
    // file names its column.
    void theResidualPlotBesideTheChart() {
        const QString path = folder_.filePath(QStringLiteral("messung.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Konzentration;Extinktion\n");
        for (int i = 1; i <= 12; ++i)
            file.write(QByteArray::number(i) + ';' + QByteArray::number(5 * i + i % 3 + (i == 7 ? 5 : 0)) + '\n');
        file.close();
        form->OpenFile(path);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        OpenStatistics();
        const Outcome<ReportContent> content = form->CurrentReport();
        QVERIFY(content);
        QCOMPARE(content->xName, QStringLiteral("Konzentration"));
        QCOMPARE(ReportPageCount(*content), 2);  // the first page, the table's
        const auto [pdfPath, printedPath] = PdfAndPrint(*content);
        QVERIFY(!pdfPath.isEmpty());
        const QRectF chart = WordBox(pdfPath, QStringLiteral("Extinktion"));
        const QRectF residuals = WordBox(pdfPath, QStringLiteral("Residuum"));
        QVERIFY(!chart.isEmpty() && !residuals.isEmpty());
        QVERIFY2(residuals.left() > chart.right() && std::abs(residuals.center().y() - chart.center().y()) < 40,
                 "the residual plot's axis title stands beside the chart's");
        QVERIFY2(residuals.width() >= 8, qPrintable(QString::number(residuals.width())));  // set upright: its width is its height
        const QRectF printed = WordBox(printedPath, QStringLiteral("Residuum"));
        QVERIFY(std::abs(printed.width() - residuals.width()) < 0.5 && std::abs(printed.top() - residuals.top()) < 1);
        QVERIFY(TextOf(*ReportPdf(*content)).count(QStringLiteral("Konzentration")) >= 2);
    }

    // Printing to a file writes the report's PDF as "Bericht als PDF" does:
    // never through a link, never into a folder it may not write, and says
    // why.
    void printingToAFileSavesSafely() {
        FillRows(5, [](int column, int row) { return QString::number(column == 0 ? row : 2 * row + row % 2); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const Outcome<ReportContent> content = form->CurrentReport();
        QVERIFY(content);
        const auto printTo = [&](const QString& path) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return PrintOnto(printer, *content);
        };
        const QString mine = folder_.filePath(QStringLiteral("meins.txt")), link = folder_.filePath(QStringLiteral("link.pdf"));
        QFile target(mine);
        QVERIFY(target.open(QIODevice::WriteOnly) && target.write("meins") == 5);
        target.close();
        QVERIFY(QFile::link(mine, link));
        const Outcome<> refused = printTo(link);
        QVERIFY2(!refused && refused.Message().contains(QStringLiteral("symbolische Verknüpfung")),
                 qPrintable(refused.Message()));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("meins"));
        target.close();
        const Outcome<> missing = printTo(folder_.filePath(QStringLiteral("fehlt/bericht.pdf")));
        QVERIFY2(!missing && missing.Message().contains(QStringLiteral("bericht.pdf")), qPrintable(missing.Message()));

        const QString path = folder_.filePath(QStringLiteral("gedruckt.pdf"));
        QVERIFY(printTo(path));
        QFile printed(path);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        int pages = 0;
        QVERIFY(TextOf(printed.readAll(), &pages).contains(QStringLiteral("Lineare Regression")));
        QCOMPARE(pages, ReportPageCount(*content));
    }

    void staleResultsWriteNothing() {
        FillRows(3, [](int column, int row) { return QString::number(column == 0 ? row : 2 * row + 1); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        TypeCell(0, 1, QStringLiteral("7"));
        const Outcome<ReportContent> report = form->CurrentReport();
        QVERIFY(!report && report.Why().notice);
        QVERIFY2(report.Message().contains(QStringLiteral("geändert")), qPrintable(report.Message()));
    }
};

REGRESSION_TEST_MAIN(ReportTest)
#include "report_test.moc"
