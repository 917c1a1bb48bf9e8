#pragma once
// The line's uncertainty for a lab report: the t-quantile of a confidence
// level, the confidence intervals of a and b, a's t-value and p-value, the
// signed r, the intervals of the calculators' answers and the residuals.
// Every figure is computed at 267 bits (80 decimal digits) from the exact
// moments of the pairs and formatted from that value, never through a
// narrower format; the t distribution is the one given, Boost.Math's at that
// precision (distributions/).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_sums.h"
#include "interval_figure.h"
#include "model.h"
#include "point_diagnostics.h"
#include "regression_state.h"
#include "distributions/distributions.h"

namespace engine {

// The confidence levels offered, as fractions.
inline constexpr double ConfidenceLevels[] = {0.90, 0.95, 0.99, 0.999};
// The level the statistics window opens with, the band's and the report's
// while the window was never opened.
inline constexpr double DefaultConfidenceLevel = 0.95;

// What no calculator question changes.
struct FitIntervals {
    Model model;                        // the fit's
    int n = 0;
    int freedom = 0;                    // n − 2, n − 1 through the origin
    std::string tQuantile;              // two-sided, for the level
    IntervalFigure aInterval, bInterval;
    std::string aTValue, aPValue;       // "–" for a perfect fit
    std::string r;                      // signed, in rr's fixed form
    std::vector<Residual> residuals;
};

// The calculators' questions.
struct QuestionIntervals {
    std::optional<IntervalFigure> yConfidence, yPrediction;  // for the x given
    // For the y given: Fieller's exact set of the x whose prediction
    // interval of y holds it, an interval only where |t-value| > t-quantile.
    std::optional<IntervalFigure> xPrediction;
};

struct IntervalStatistics : FitIntervals, QuestionIntervals {};

// The figures of pairs 1..n of the state, whose exact moments are given, at
// the level (one of ConfidenceLevels), with the t distribution given. Needs a
// fit that completed: all x not equal.
FitIntervals ComputeFitIntervals(const Distributions& distribution, const RegressionState& state,
                                 const ExactMoments& moments, double level);
// The intervals for the x and y texts where given (as the calculators read
// them). EConvertError for a text that is not a number.
QuestionIntervals ComputeQuestionIntervals(const Distributions& distribution, const ExactMoments& moments, double level,
                                           std::optional<std::string_view> xText,
                                           std::optional<std::string_view> yText);
// Both.
IntervalStatistics ComputeIntervals(const Distributions& distribution, const RegressionState& state,
                                    const ExactMoments& moments, double level,
                                    std::optional<std::string_view> xText = std::nullopt,
                                    std::optional<std::string_view> yText = std::nullopt);

}  // namespace engine
