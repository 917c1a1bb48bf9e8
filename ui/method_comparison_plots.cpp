/*
 * Fills two charts from one ComparisonPlotData: the pairs with three lines through their span of
 * x, and the differences with three horizontals through their span of means. The constructors
 * create the series once, and each Show clears and refills them, so the same chart serves one
 * result after another. Show changes the series only; its callers replot the chart afterwards.
 */
#include "ui/method_comparison_plots.h"

#include <algorithm>

#include "ui/platform/tchart.h"
#include "ui/platform/tlineseries.h"

namespace {

// The connecting line is switched off, as the pairs come in table order and a line through them
// would only zigzag.
platform::TLineSeries* Points(platform::TChart* chart) {
    auto* series = new platform::TLineSeries(chart);
    series->SetLineVisible(false);
    series->SetMarkers(3, 1, Qt::black);
    series->SetColor(QColor(0xC0, 0xC0, 0xC0));
    return series;
}

platform::TLineSeries* Line(platform::TChart* chart, const QColor& color) {
    auto* series = new platform::TLineSeries(chart);
    series->SetColor(color);
    series->SetLineVisible(true);
    return series;
}

// The line y = intercept + slope·x from the lowest to the highest x.
void Across(platform::TLineSeries* series, double lowest, double highest, double slope, double intercept) {
    // Two points are enough for a straight line: slope 2 and intercept 1 from x = 0 to 10 give (0,
    // 1) and (10, 21). Where all x are equal, both points coincide.
    series->AddXY(lowest, intercept + slope * lowest);
    series->AddXY(highest, intercept + slope * highest);
}

}  // namespace

PairsSeries::PairsSeries(platform::TChart* chart)
    : points(Points(chart)),
      identity(Line(chart, Qt::black)),
      deming(Line(chart, QColor(0x1F, 0x4E, 0xB4))),
      passingBablok(Line(chart, QColor(0x1A, 0x8A, 0x3A))) {
    chart->SetTitle(QStringLiteral("y = x (schwarz), Deming (blau), Passing–Bablok (grün)"), QFont(), Qt::black);
    chart->SetAxisTitles(QStringLiteral("x (Methode 1)"), QStringLiteral("y (Methode 2)"), QFont(), Qt::black);
}

void PairsSeries::Show(const ComparisonPlotData& data) {
    // All four are cleared first, so that a line whose estimate is undefined this time does not
    // stay behind from the last result, and empty data leaves an empty chart.
    for (platform::TLineSeries* series : {points, identity, deming, passingBablok}) series->Clear();
    if (data.pairs.empty()) return;
    // The span starts from a real x rather than from 0, which would stretch the lines to 0 for
    // data lying entirely above or below it.
    double lowest = data.pairs.front().first, highest = lowest;
    for (const auto& [x, y] : data.pairs) {
        points->AddXY(x, y);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    Across(identity, lowest, highest, 1, 0);
    if (data.deming.defined) Across(deming, lowest, highest, data.deming.slope, data.deming.intercept);
    if (data.passingBablok.defined)
        Across(passingBablok, lowest, highest, data.passingBablok.slope, data.passingBablok.intercept);
}

DifferenceSeries::DifferenceSeries(platform::TChart* chart)
    : chart(chart),
      points(Points(chart)),
      bias(Line(chart, Qt::red)),
      lower(Line(chart, QColor(0x8B, 0, 0))),
      upper(Line(chart, QColor(0x8B, 0, 0))) {
    chart->SetTitle(QStringLiteral("Bland–Altman: Bias (rot), Übereinstimmungsgrenzen (dunkelrot)"), QFont(), Qt::black);
    chart->SetAxisTitles(QStringLiteral("Mittel von x und y"), QStringLiteral("y − x"), QFont(), Qt::black);
}

void DifferenceSeries::Show(const ComparisonPlotData& data) {
    for (platform::TLineSeries* series : {points, bias, lower, upper}) series->Clear();
    // The quantity on the left axis depends on the scale chosen, so the title is set anew at each
    // Show, before the return for empty data.
    chart->SetAxisTitles(QStringLiteral("Mittel von x und y"), data.differenceName, QFont(), Qt::black);
    if (data.differences.empty()) return;
    double lowest = data.differences.front().first, highest = lowest;
    for (const auto& [mean, difference] : data.differences) {
        points->AddXY(mean, difference);
        lowest = std::min(lowest, mean);
        highest = std::max(highest, mean);
    }
    // Without limits the points still stand; only the three horizontals are left out.
    if (!data.hasLimits) return;
    // Slope 0 makes each a horizontal at its value: a bias of 0.5 runs from (lowest, 0.5) to
    // (highest, 0.5).
    Across(bias, lowest, highest, 0, data.bias);
    Across(lower, lowest, highest, 0, data.lower);
    Across(upper, lowest, highest, 0, data.upper);
}
