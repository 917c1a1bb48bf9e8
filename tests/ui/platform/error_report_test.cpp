#include <QTest>
#include <stdexcept>
#include <vector>

#include "qt_test_main.h"
#include "report_recorder.h"
#include "ui/platform/error_report.h"

using platform::ErrorBox;

class ErrorReportTest : public QObject, testing_support::ReportRecorder {
    Q_OBJECT

private slots:
    void init() { StartRecording(); }
    void cleanup() {
        StopRecording();
        platform::SetMessageReader(nullptr);
    }

    void guardReportsAndStopsTheHandler() {
        bool finished = false;
        platform::Guarded([&] {
            throw std::runtime_error("'' ist kein gültiger Gleitkommawert");
            finished = true;
        });
        QVERIFY(!finished);
        QCOMPARE(reports.size(), std::size_t(1));
        const ErrorBox& box = reports.front();
        QCOMPARE(box.text, QStringLiteral("'' ist kein gültiger Gleitkommawert."));
        QCOMPARE(box.title, QStringLiteral("error_report_test"));  // this program file's name
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.format, Qt::PlainText);
    }

    void anyExceptionIsReported() {
        platform::Guarded([] { throw std::runtime_error("Kaputt!"); });
        platform::Guarded([] { throw 42; });
        QCOMPARE(reports.size(), std::size_t(2));
        QCOMPARE(reports[0].text, QStringLiteral("Kaputt!"));
        QCOMPARE(reports[1].text, QStringLiteral("Unbekannter Fehler."));
    }

    // A message reader sees the exception; a NUL it returns shows as U+FFFD.
    void messagesAreReadByTheReader() {
        platform::SetMessageReader([](const std::exception&) { return QString::fromUtf8("'4\0" "5' x", 7); });
        platform::Guarded([] { throw std::runtime_error("cut"); });
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(reports[0].text, QStringLiteral("'4\uFFFD5' x."));
    }

    void realBoxShowsTextAsTyped() {
        ErrorBox box = platform::ErrorBoxFor(QStringLiteral("'<b>%1</b>' ist kein gültiger Gleitkommawert"));
        const auto messageBox = platform::CreateMessageBox(box);
        QCOMPARE(messageBox->text(), QStringLiteral("'<b>%1</b>' ist kein gültiger Gleitkommawert."));
        QCOMPARE(messageBox->textFormat(), Qt::PlainText);
        QCOMPARE(messageBox->icon(), QMessageBox::Critical);
        QCOMPARE(messageBox->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(messageBox->windowTitle(), QStringLiteral("error_report_test"));
    }

    void messageBoxTextAppendsPeriodAfterWordCharacters() {
        const struct {
            const char* message;
            const char* text;
        } cases[] = {
            {"'' ist kein gültiger Gleitkommawert", "'' ist kein gültiger Gleitkommawert."},
            {"Gleitkommaüberlauf", "Gleitkommaüberlauf."},
            {"Wert 7", "Wert 7."},
            {"Pfad /", "Pfad /."},    // "/" sorts just above "."
            {"Grüße ü", "Grüße ü."},  // umlauts sort above "."
            {"Achtung!", "Achtung!"},
            {"(Klammer)", "(Klammer)"},
            {"Liste,", "Liste,"},
            {"Ende ", "Ende "},
            {"Schon.", "Schon."},
            {"", ""},
        };
        for (const auto& c : cases)
            QCOMPARE(platform::MessageBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.text));
    }

    void applicationTitleFromProgramPath() {
        const struct {
            const char* path;
            const char* title;
        } cases[] = {
            {"/work/main/build/regression", "regression"},
            {"regression", "regression"},
            {"/usr/bin/REGRESSION.EXE", "Regression"},
            {"C:\\Programme\\Project1.exe", "Project1"},
            {"./Lineare.Regression.bin", "Lineare"},
            {"/opt/ÄNDERUNG", "Änderung"},
            {"", ""},
        };
        for (const auto& c : cases)
            QCOMPARE(platform::ApplicationTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title));
    }
};

REGRESSION_TEST_MAIN(ErrorReportTest)

#include "error_report_test.moc"
