#pragma once
// The method comparison's two plots, as its window and the report draw
// them: the pairs with the identity line and the two lines fitted, and Bland
// and Altman's differences against the means with the bias and the limits
// of agreement.

#include <QString>
#include <vector>

#include "engine/method_comparison.h"

namespace platform {
class TChart;
class TLineSeries;
}

// What the plots draw, copied out of a comparison.
struct ComparisonPlotData {
    std::vector<std::pair<double, double>> pairs;  // (x, y) of the pairs compared
    engine::LineEstimate deming, passingBablok;
    std::vector<std::pair<double, double>> differences;  // (mean, difference)
    bool hasLimits = false;
    double bias = 0, lower = 0, upper = 0;
    QString differenceName;  // the left axis: "y − x", …
};

// The pairs: grey points, the identity line y = x in black, Deming's line in
// blue, Passing–Bablok's in green, across the span of x.
struct PairsSeries {
    explicit PairsSeries(platform::TChart* chart);
    void Show(const ComparisonPlotData& data);

    platform::TLineSeries *points, *identity, *deming, *passingBablok;
};

// Bland–Altman: grey points, the bias in red, the limits of agreement in
// dark red, across the span of the means.
struct DifferenceSeries {
    explicit DifferenceSeries(platform::TChart* chart);
    void Show(const ComparisonPlotData& data);

    platform::TChart* chart;
    platform::TLineSeries *points, *bias, *lower, *upper;
};
