// The program entry: the application object, the command line, the window,
// the event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

#include "ui/platform/application.h"
#include "ui/unit1.h"
#include "ui/view_size.h"

namespace {

// The help as the program writes it: German, whatever translations exist.
QString HelpText() {
    return QStringLiteral(
               "Aufruf: regression [DATEI]\n"
               "Lineare Regression %1: die Ausgleichsgerade durch Wertepaare.\n"
               "\n"
               "  DATEI           eine Datei mit Wertepaaren (CSV, Text, TSV), die beim Start geöffnet wird\n"
               "  -h, --help      zeigt diese Hilfe\n"
               "  -v, --version   zeigt die Version\n")
        .arg(QStringLiteral(REGRESSION_VERSION));
}

// True where the whole text reached the stream (not so on a full disk, a
// closed pipe or /dev/full).
bool Write(std::FILE* stream, const QString& text) {
    const bool written = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is read before the application object, which needs a
    // display: --help and --version answer on a terminal without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("zeigt diese Hilfe"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("zeigt die Version"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("DATEI"), QStringLiteral("eine Datei mit Wertepaaren"),
                                 QStringLiteral("[DATEI]"));
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString why = parser.positionalArguments().size() > 1 ? QStringLiteral("Nur eine Datei wird geöffnet.")
                                                                    : parser.errorText();
        Write(stderr, QStringLiteral("regression: %1\n\n").arg(why) + HelpText());
        return 2;
    }
    if (parser.isSet(help)) return Write(stdout, HelpText()) ? 0 : 1;
    if (parser.isSet(version))
        return Write(stdout, QStringLiteral("Lineare Regression %1\n").arg(QStringLiteral(REGRESSION_VERSION))) ? 0 : 1;
    ApplyStoredViewSize();  // Qt reads its scale factor as the application starts
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(REGRESSION_VERSION));
    platform::InitializeApplication(application);  // Qt's own texts in German too
    TForm1 Form1;
    Form1.show();
    // The file is opened once the window stands, through its own open path:
    // its preview, its messages, its undo step.
    if (!parser.positionalArguments().isEmpty()) {
        const QString path = parser.positionalArguments().front();
        QTimer::singleShot(0, &Form1, [&Form1, path] { Form1.OpenFile(path); });
    }
    return application.exec();
}
