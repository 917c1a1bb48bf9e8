// Renders the window into a PNG file, for the documentation:
//   screenshot OUT.png            the window as it starts
//   screenshot OUT.png --example  after fitting a small example data set
//   screenshot OUT.png --example CHART.pdf …  and the chart saved as each
//                                            CHART file (PNG, SVG or PDF)
// Run it with QT_QPA_PLATFORM=offscreen to need no display.
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "ui/platform/application.h"
#include "ui/chart_export.h"
#include "ui/unit1.h"
#include "window_actions.h"

namespace {

void FillExample(TForm1& form) {
    const char* pairs[][2] = {{"1", "2,1"}, {"2", "3,9"}, {"3", "6,2"}, {"4", "7,8"},
                              {"5", "10,1"}, {"6", "12,2"}, {"7", "13,8"}, {"8", "16,3"}};
    testing_support::FillRows(form, 8, [&](int column, int row) { return QString::fromUtf8(pairs[row - 1][column]); });
    form.SpinEdit1->Editor()->clearFocus();  // the picture shows no cursor in the count
    form.Button1->click();
    form.Edit1->setText(QStringLiteral("10"));
    form.Button3->click();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot OUT.png [--example]\n");
        return 2;
    }
    QApplication application(argc, argv);
    platform::InitializeApplication(application);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // the documentation shows the German window
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    if (argc > 2 && QByteArray(argv[2]) == "--example") FillExample(form);
    QTest::qWait(100);
    form.Chart1->replot();
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) return 1;
    auto* chart = form.findChild<ChartExport*>();
    for (int i = 3; i < argc; ++i)
        if (!chart->SaveChart(QString::fromLocal8Bit(argv[i]))) return 1;
    std::printf("saved %s\n", argv[1]);
    return 0;
}
