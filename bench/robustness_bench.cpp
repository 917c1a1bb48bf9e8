// Huge and odd input against its budgets, each printed as
// "ratio NAME measured/budget" (at most 1 meets the budget):
//   - a 20 MB paste of tabs and line breaks: at most 0.5 s, and at most
//     100 MB above the program's peak before it;
//   - the message box for a cell of 32767 characters: shown within 100 ms;
//   - a repaint of a grid whose visible cells hold 32767 characters each:
//     at most 50 ms;
//   - opening a file just under 16 MiB of line breaks: at most 0.25 s;
//   - opening a file just under 16 MiB of "1;2" lines,
//     and wide files (800 and 8000 columns, 16 MiB on one line, one field
//     of 16 MB), and pasting 1000 columns: at most 1 s, and at most 200 MB
//     above the program's peak before it.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/engine.h"
#include "offscreen_window.h"
#include "ui/data_io/file_messages.h"
#include "ui/pairs_file_actions.h"
#include "ui/platform/error_report.h"
#include "ui/unit1.h"
#include "window_actions.h"

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

template <class Action>
double MedianMilliseconds(int repetitions, Action action) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char* name, double measured, double budget, const char* unit) {
    std::printf("%s: %.1f %s (budget %.0f %s)\n", name, measured, unit, budget, unit);
    std::printf("ratio %s_vs_budget %.2f\n", name, measured / budget);
}

}  // namespace

int main(int argc, char** argv) {
    bench::OffscreenWindow window(argc, argv);
    if (!window.Exposed()) return 1;
    TForm1& form = window.Form();
    platform::SetErrorReporter([](const platform::ErrorBox&) {});  // notices are not shown here
    QCoreApplication::processEvents();

    QString tabs;
    tabs.reserve(20'000'000);
    while (tabs.size() < 20'000'000) tabs += QStringLiteral("\t\t\n");
    const double before = PeakMegabytes();
    form.StringGrid1->SelectCell(0, 1);
    QElapsedTimer timer;
    timer.start();
    form.StringGrid1->PasteText(tabs);
    QCoreApplication::processEvents();
    const double pasteMs = timer.nsecsElapsed() / 1e6;
    const double peakAbove = PeakMegabytes() - before;
    Report("paste_20mb_time", pasteMs, 500, "ms");
    Report("paste_20mb_memory", peakAbove, 100, "MB");

    // The box's text is what a cell of 32767 characters that is no number
    // gives; the box is built, shown and painted.
    const QString cell = QString(32766, u'7') + u'x';
    Report("error_box_32767", MedianMilliseconds(7, [&] {
               try {
                   engine::ParseNumber(cell.toStdString());
               } catch (const engine::Exception& error) {
                   const auto box = platform::CreateMessageBox(platform::ErrorBoxFor(QString::fromStdString(error.Message())));
                   box->show();
                   box->repaint();
                   box->hide();
               }
           }),
           100, "ms");

    // Files just under the limit: each opens or is refused within its budget.
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray line;
        double budgetMs;
    } files[] = {{"open_16mib_line_breaks", "\n", 250}, {"open_16mib_pairs", "1;2\n", 1000}};
    for (const auto& file : files) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        out.write(file.line.repeated(static_cast<qsizetype>((MaxPairsFileBytes - 1) / file.line.size())));
        out.close();
        const double peakBefore = PeakMegabytes();
        timer.restart();
        form.findChild<PairsFileActions*>()->OpenPairs(path);
        QCoreApplication::processEvents();
        const double openMs = timer.nsecsElapsed() / 1e6;
        Report((std::string(file.name) + "_time").c_str(), openMs, file.budgetMs, "ms");
        Report((std::string(file.name) + "_memory").c_str(), PeakMegabytes() - peakBefore, 200, "MB");
    }

    // Wide files and pastes, read as far as the reader looks: 64 fields a
    // line and a cell's length of a field. Where the preview asks, its
    // guess is taken.
    const auto takePreview = [] {
        QTimer::singleShot(0, [] {
            if (auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget())) preview->accept();
        });
    };
    const struct {
        const char* name;
        QByteArray line;
        int lines;
    } wide[] = {
        {"open_800_columns", QByteArray("1,5;").repeated(799) + "1,5\n", 1000},
        {"open_one_line_16mib", QByteArray("1;").repeated(8'000'000) + "1\n", 1},
        {"open_8000_columns", QByteArray("1;").repeated(7999) + "1\n", 1000},
        {"open_one_field_16mib", "1;" + QByteArray(16'000'000, '7') + "\n", 1},
    };
    for (const auto& file : wide) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        out.write(file.line.repeated(file.lines));
        out.close();
        const double peakBefore = PeakMegabytes();
        takePreview();
        timer.restart();
        form.findChild<PairsFileActions*>()->OpenPairs(path);
        QCoreApplication::processEvents();
        Report((std::string(file.name) + "_time").c_str(), timer.nsecsElapsed() / 1e6, 1000, "ms");
        Report((std::string(file.name) + "_memory").c_str(), PeakMegabytes() - peakBefore, 200, "MB");
    }
    {
        const QString block = (QStringLiteral("1,5\t").repeated(999) + QStringLiteral("1,5\n")).repeated(1000);
        const double peakBefore = PeakMegabytes();
        form.StringGrid1->SelectCell(0, 1);
        takePreview();
        timer.restart();
        form.StringGrid1->PasteText(block);
        QCoreApplication::processEvents();
        Report("paste_1000_columns_time", timer.nsecsElapsed() / 1e6, 1000, "ms");
        Report("paste_1000_columns_memory", PeakMegabytes() - peakBefore, 200, "MB");
    }

    testing_support::FillRows(form, 1000, [&](int, int) { return cell; });
    Report("long_cells_repaint", MedianMilliseconds(7, [&] { form.StringGrid1->viewport()->repaint(); }), 50, "ms");
    return 0;
}
