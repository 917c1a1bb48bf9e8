#pragma once
// The line's uncertainty for a lab report: the t-quantile of a confidence
// level, the confidence intervals of a and b, a's t-value and p-value, the
// signed r, the intervals of the calculators' answers and the residuals.
// Every figure is computed at 267 bits (80 decimal digits) from the exact
// moments of the pairs and formatted from that value, never through a
// narrower format; the t distribution is the one given, Boost.Math's at that
// precision (student_t/).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_sums.h"
#include "model.h"
#include "regression_state.h"
#include "student_t/student_t.h"

namespace engine {

// The confidence levels offered, as fractions.
inline constexpr double ConfidenceLevels[] = {0.90, 0.95, 0.99, 0.999};
// The level the statistics window opens with, the band's and the report's
// while the window was never opened.
inline constexpr double DefaultConfidenceLevel = 0.95;

// What the x(y) row says where the slope is not significant at the level:
// the set of x whose prediction interval holds y is then no interval.
inline constexpr char UnboundedSet[] = "unbeschränkt: die Steigung ist auf diesem Niveau nicht signifikant";

struct Residual {
    double x = 0, y = 0;     // the pair
    double fitted = 0;       // ŷ = a·x + b, rounded to binary64, for the plot
    double residual = 0;     // y − ŷ, rounded to binary64, for the plot
    std::string fittedText, residualText;
    // The point's diagnostics under the fit's model, as R's rstudent,
    // hatvalues and cooks.distance give them ("–" where one does not exist),
    // each marked where it draws attention: |stud. Residuum| > 2, h > 2p/n,
    // D > 4/n, p the number of coefficients.
    std::string studentizedText, leverageText, cookText;
    bool studentizedMarked = false, leverageMarked = false, cookMarked = false;
    std::optional<double> studentized = std::nullopt;  // the studentized residual, for the Q-Q plot
    int pair = 0;           // its number: 1 … n in the fit, the table's row where pairs are left out
    bool excluded = false;  // left out of the fit, seen from its line: no diagnostics
};

// A pair left out of the fit, seen from the fit's line: ŷ and y − ŷ from the
// exact line, each rounded once; its diagnostics are empty.
Residual LeftOutResidual(const ExactMoments& moments, double x, double y, int pair);

// A pair of the table left out of the fit, where its texts read as numbers.
struct ExcludedPair {
    int pair;  // its row
    double x, y;
};
// The fit's residuals numbered by the table's rows (fittedRows, the row of
// each fitted pair in order), with the pairs left out in their places, seen
// from the line; in the table's order.
std::vector<Residual> WithExcluded(std::vector<Residual> fitted, const std::vector<int>& fittedRows,
                                   const std::vector<ExcludedPair>& excluded, const ExactMoments& moments);

struct IntervalFigure {
    std::string ends;  // "[lo; hi]", or UnboundedSet
    // "c ± h": the centre with as many digits as it takes for the two ends
    // to differ, the half-width to 3; for x(y), whose interval is not
    // symmetric, "x̂ = …" with as many. Empty where there is no interval.
    std::string centre;
};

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

// The normal Q-Q plot of the studentized residuals, as R's qqnorm and qqline
// draw it: the i-th smallest against the normal quantile at
// (i − 3/8)/(n + 1/4), and the line through the first and third quartiles
// (R's quantile type 7) of both. Pairs without a studentized residual are
// left out.
struct QuantilePoint {
    double theoretical, sample;
    int pair;  // 1-based
};
struct NormalQuantilePlot {
    std::vector<QuantilePoint> points;
    double slope = 0, intercept = 0;  // the line, sample = intercept + slope·theoretical
};
NormalQuantilePlot NormalQuantiles(const StudentT& distribution, const std::vector<Residual>& residuals);

// The figures of pairs 1..n of the state, whose exact moments are given, at
// the level (one of ConfidenceLevels), with the t distribution given. Needs a
// fit that completed: all x not equal.
FitIntervals ComputeFitIntervals(const StudentT& distribution, const RegressionState& state,
                                 const ExactMoments& moments, double level);
// The intervals for the x and y texts where given (as the calculators read
// them). EConvertError for a text that is not a number.
QuestionIntervals ComputeQuestionIntervals(const StudentT& distribution, const ExactMoments& moments, double level,
                                           std::optional<std::string_view> xText,
                                           std::optional<std::string_view> yText);
// Both.
IntervalStatistics ComputeIntervals(const StudentT& distribution, const RegressionState& state,
                                    const ExactMoments& moments, double level,
                                    std::optional<std::string_view> xText = std::nullopt,
                                    std::optional<std::string_view> yText = std::nullopt);

// The confidence band of the line at x: ŷ(x) − h and ŷ(x) + h, computed at
// the same precision and rounded to binary64 for drawing (no digits are
// shown of it); points whose ends fit no binary64 are left out.
struct BandPoint {
    double x, lower, upper;
};
std::vector<BandPoint> ConfidenceBand(const StudentT& distribution, const RegressionState& state,
                                      const ExactMoments& moments, double level, int points);

}  // namespace engine
