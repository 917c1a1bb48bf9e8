// "Rechnen" with 1000 pairs through the window, the pointer on a point and
// the calculators, measured against a bare repaint of the same chart holding
// the same 2000 points.
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QLocale>
#include <QTest>
#include <functional>

#include "engine/engine.h"
#include "ratio_reporter.h"
#include "offscreen_window.h"
#include "ui/model_actions.h"
#include "ui/report.h"
#include "ui/unit1.h"
#include "window_actions.h"

namespace {

TForm1* form = nullptr;

void FillThousandPairs() {
    testing_support::FillRows(*form, engine::MaxPairs, [](int column, int row) {
        const double value = column == 0 ? row * 0.25 : 3 + 0.5 * row + (row * 7919 % 331) / 2.0;
        return QString::number(value, 'f', column == 0 ? 2 : 1).replace('.', ',');
    });
}

void Rechnen(benchmark::State& state) {
    for (auto _ : state) {
        form->Hauptroutine();
        form->Chart1->replot(QCustomPlot::rpImmediateRefresh);
    }
}
BENCHMARK(Rechnen)->Unit(benchmark::kMillisecond);

void BareRepaint(benchmark::State& state) {
    form->Hauptroutine();
    for (auto _ : state) form->Chart1->replot(QCustomPlot::rpImmediateRefresh);
}
BENCHMARK(BareRepaint)->Unit(benchmark::kMillisecond);

// The pointer moving onto a point of the 1000, in turn two different ones:
// finding it and showing its tooltip.
void Hover(benchmark::State& state) {
    form->Hauptroutine();
    form->Chart1->replot(QCustomPlot::rpImmediateRefresh);
    const auto pixelOf = [](int pair) {
        const double x = engine::State.XData[pair], y = engine::State.YData[pair];
        return QPointF(form->Chart1->xAxis->coordToPixel(x), form->Chart1->yAxis->coordToPixel(y));
    };
    const QPointF places[] = {pixelOf(250), pixelOf(750)};
    int turn = 0;
    for (auto _ : state) {
        const QPointF place = places[turn++ % 2];
        QMouseEvent move(QEvent::MouseMove, place, form->Chart1->mapToGlobal(place), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form->Chart1, &move);
    }
}
BENCHMARK(Hover)->Unit(benchmark::kMillisecond);

// A calculator's "Rechnen" on the cancelling questions, where the exact
// value decides: y at the root of the line, x at its intercept, each with 25
// digits typed.
void Calculator(benchmark::State& state) {
    form->Hauptroutine();
    const QString root = QString::fromStdString(engine::FormatScientific(-engine::State.b / engine::State.a));
    const QString atIntercept = QStringLiteral("%1").arg(engine::State.b, 0, 'e', 24).replace('.', ',');
    form->Edit1->setText(root);
    form->Edit3->setText(atIntercept);
    for (auto _ : state) {
        form->Button3->click();
        form->Button5->click();
    }
}
BENCHMARK(Calculator)->Unit(benchmark::kMillisecond);

// The statistics window open beside the main one: "Rechnen", a
// calculator's question and a change of level, each with the window's own
// repaint. What the fit decides is computed once per fit; the t quantile
// once per freedom and level.
QWidget* OpenStatistics() {
    QTest::keyClick(form, Qt::Key_I, Qt::ControlModifier);
    return form->findChild<QWidget*>(QStringLiteral("StatisticsWindow"));
}

void RechnenWithStatistics(benchmark::State& state) {
    QWidget* statistics = OpenStatistics();
    for (auto _ : state) {
        form->Hauptroutine();
        form->Chart1->replot(QCustomPlot::rpImmediateRefresh);
        statistics->repaint();
    }
    statistics->hide();
}
BENCHMARK(RechnenWithStatistics)->Unit(benchmark::kMillisecond);

void StatisticsQuestion(benchmark::State& state) {
    form->Hauptroutine();
    QWidget* statistics = OpenStatistics();
    form->Edit1->setText(QStringLiteral("123,25"));
    form->Edit3->setText(QStringLiteral("150"));
    for (auto _ : state) {
        form->Button3->click();
        form->Button5->click();
        statistics->repaint();
    }
    statistics->hide();
}
BENCHMARK(StatisticsQuestion)->Unit(benchmark::kMillisecond);

void StatisticsLevel(benchmark::State& state) {
    form->Hauptroutine();
    QWidget* statistics = OpenStatistics();
    auto* level = statistics->findChild<QComboBox*>();
    int turn = 0;
    for (auto _ : state) {
        level->setCurrentIndex(turn++ % 2 ? 1 : 2);
        statistics->repaint();
    }
    statistics->hide();
}
BENCHMARK(StatisticsLevel)->Unit(benchmark::kMillisecond);

// "Rechnen" with another evaluation window open: the calibration's figures,
// or the method comparison's (Passing–Bablok's 499 500 slopes, Deming's
// jackknife of 1000 fits).
void RechnenWithWindow(benchmark::State& state, Qt::Key key, const char* name) {
    QTest::keyClick(form, key, Qt::ControlModifier);
    QWidget* window = form->findChild<QWidget*>(QString::fromLatin1(name));
    for (auto _ : state) {
        form->Hauptroutine();
        form->Chart1->replot(QCustomPlot::rpImmediateRefresh);
        window->repaint();
    }
    window->hide();
}
void RechnenWithCalibration(benchmark::State& state) { RechnenWithWindow(state, Qt::Key_K, "CalibrationWindow"); }
BENCHMARK(RechnenWithCalibration)->Unit(benchmark::kMillisecond);
void RechnenWithMethodComparison(benchmark::State& state) {
    RechnenWithWindow(state, Qt::Key_M, "MethodComparisonWindow");
}
BENCHMARK(RechnenWithMethodComparison)->Unit(benchmark::kMillisecond);

// The statistics window opened afresh at 1000 pairs, after a fit of its own.
void StatisticsOpened(benchmark::State& state) {
    for (auto _ : state) {
        QWidget* statistics = OpenStatistics();
        statistics->repaint();
        state.PauseTiming();
        statistics->hide();
        form->Hauptroutine();
        state.ResumeTiming();
    }
}
BENCHMARK(StatisticsOpened)->Unit(benchmark::kMillisecond)->Iterations(5);

// A change of level with the statistics and the calibration window open:
// the statistics window's level and the calibration's α in turn.
void LevelWithBothWindows(benchmark::State& state) {
    form->Hauptroutine();
    QWidget* statistics = OpenStatistics();
    QTest::keyClick(form, Qt::Key_K, Qt::ControlModifier);
    QWidget* calibration = form->findChild<QWidget*>(QStringLiteral("CalibrationWindow"));
    auto* level = statistics->findChild<QComboBox*>();
    auto* alpha = calibration->findChild<QComboBox*>(QStringLiteral("Alpha"));
    int turn = 0;
    for (auto _ : state) {
        if (turn % 2)
            level->setCurrentIndex(turn / 2 % 2 ? 1 : 2);
        else
            alpha->setCurrentIndex(turn / 2 % 2 ? 1 : 2);
        ++turn;
        statistics->repaint();
        calibration->repaint();
    }
    statistics->hide();
    calibration->hide();
}
BENCHMARK(LevelWithBothWindows)->Unit(benchmark::kMillisecond);

// An evaluation window opened at a number of pairs the program has not met
// before: its quantiles (t, F, Grubbs', δ) computed for the first time.
void OpenedAtNewCount(benchmark::State& state, Qt::Key key, const char* name) {
    static int count = engine::MaxPairs;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::EnterCount(*form, QString::number(--count));
        form->Hauptroutine();
        state.ResumeTiming();
        QTest::keyClick(form, key, Qt::ControlModifier);
        QWidget* window = form->findChild<QWidget*>(QString::fromLatin1(name));
        window->repaint();
        state.PauseTiming();
        window->hide();
        state.ResumeTiming();
    }
    testing_support::EnterCount(*form, QString::number(engine::MaxPairs));
    form->Hauptroutine();
}
void StatisticsAtNewCount(benchmark::State& state) { OpenedAtNewCount(state, Qt::Key_I, "StatisticsWindow"); }
void CalibrationAtNewCount(benchmark::State& state) { OpenedAtNewCount(state, Qt::Key_K, "CalibrationWindow"); }
void MethodComparisonAtNewCount(benchmark::State& state) {
    OpenedAtNewCount(state, Qt::Key_M, "MethodComparisonWindow");
}
BENCHMARK(StatisticsAtNewCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CalibrationAtNewCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MethodComparisonAtNewCount)->Unit(benchmark::kMillisecond)->Iterations(3);

// Under 1/y², whose exact line runs to rationals of 10^5 bits: the
// statistics window opened afresh, and the PDF report with every evaluation
// window open.
void WithInverseYSquared(const std::function<void()>& body) {
    engine::Model model;
    model.weighting = engine::Weighting::InverseYSquared;
    form->Models()->Set(model);
    form->Hauptroutine();
    body();
    form->Models()->Set(engine::Model{});
    form->Hauptroutine();
}

void StatisticsOpenedWeighted(benchmark::State& state) {
    WithInverseYSquared([&] {
        for (auto _ : state) {
            QWidget* statistics = OpenStatistics();
            statistics->repaint();
            state.PauseTiming();
            statistics->hide();
            form->Hauptroutine();  // a fit of its own: nothing kept from the last opening
            state.ResumeTiming();
        }
    });
}
BENCHMARK(StatisticsOpenedWeighted)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReportWeighted(benchmark::State& state) {
    WithInverseYSquared([&] {
        for (Qt::Key key : {Qt::Key_I, Qt::Key_K, Qt::Key_M}) QTest::keyClick(form, key, Qt::ControlModifier);
        for (auto _ : state) {
            const Outcome<ReportContent> report = form->CurrentReport();
            benchmark::DoNotOptimize(ReportPdf(*report));
        }
        for (const char* name : {"StatisticsWindow", "CalibrationWindow", "MethodComparisonWindow"})
            form->findChild<QWidget*>(QString::fromLatin1(name))->hide();
    });
}
BENCHMARK(ReportWeighted)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    bench::OffscreenWindow window(argc, argv);
    if (!window.Exposed()) return 1;
    form = &window.Form();
    FillThousandPairs();
    return bench::RunWithRatios(argc, argv, {{"rechnen_vs_repaint", "Rechnen", "BareRepaint"}, {"hover_vs_repaint", "Hover", "BareRepaint"},
                                            {"calculator_vs_repaint", "Calculator", "BareRepaint"},
                                            {"rechnen_with_statistics_vs_repaint", "RechnenWithStatistics", "BareRepaint"},
                                            {"statistics_question_vs_repaint", "StatisticsQuestion", "BareRepaint"},
                                            {"statistics_level_vs_repaint", "StatisticsLevel", "BareRepaint"},
                                            {"rechnen_with_calibration_vs_repaint", "RechnenWithCalibration", "BareRepaint"},
                                            {"rechnen_with_method_comparison_vs_repaint", "RechnenWithMethodComparison",
                                             "BareRepaint"},
                                            {"statistics_opened_weighted_vs_repaint", "StatisticsOpenedWeighted",
                                             "BareRepaint"},
                                            {"statistics_opened_vs_repaint", "StatisticsOpened", "BareRepaint"},
                                            {"level_with_both_windows_vs_repaint", "LevelWithBothWindows", "BareRepaint"}});
}
