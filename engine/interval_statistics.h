#pragma once
// The line's uncertainty for a lab report: the t-quantile of a confidence
// level, the confidence intervals of a and b, a's t-value and p-value, the
// signed r, the intervals of the calculators' answers and the residuals.
// Every figure is computed at 267 bits (80 decimal digits) from the exact
// sums of the pairs and rounded once for display; the t distribution is
// the one given, Boost.Math's at that precision (student_t/).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_sums.h"
#include "regression_state.h"
#include "student_t/student_t.h"

namespace engine {

// The confidence levels offered, as fractions.
inline constexpr double ConfidenceLevels[] = {0.90, 0.95, 0.99, 0.999};

struct Residual {
    double x = 0, y = 0;     // the pair
    double fitted = 0;       // ŷ = a·x + b, rounded to binary64, for the plot
    double residual = 0;     // y − ŷ, rounded to binary64, for the plot
    std::string fittedText, residualText;
};

struct IntervalStatistics {
    int n = 0;
    int freedom = 0;                    // n − 2
    std::string tQuantile;              // two-sided, for the level
    std::string aInterval, bInterval;   // "[lo; hi]"
    std::string aTValue, aPValue;       // "–" for a perfect fit
    std::string r;                      // signed, in rr's fixed form
    std::optional<std::string> yConfidence, yPrediction;  // for the x given
    std::optional<std::string> xPrediction;               // for the y given
    std::vector<Residual> residuals;
};

// The statistics of pairs 1..n of the state, whose exact moments are given,
// at the level (one of ConfidenceLevels), with the intervals for the x and y texts where given
// (as the calculators read them), with the t distribution given. Needs a fit
// that completed: all x not equal. EConvertError for a text that is not a
// number.
IntervalStatistics ComputeIntervals(const StudentT& distribution, const RegressionState& state,
                                    const ExactMoments& moments, double level,
                                    std::optional<std::string_view> xText = std::nullopt,
                                    std::optional<std::string_view> yText = std::nullopt);

// The confidence band of the line at x: ŷ(x) − h and ŷ(x) + h in binary64,
// for drawing (no digits are shown of it).
struct BandPoint {
    double x, lower, upper;
};
std::vector<BandPoint> ConfidenceBand(const StudentT& distribution, const RegressionState& state,
                                      const ExactMoments& moments, double level, int points);

}  // namespace engine
