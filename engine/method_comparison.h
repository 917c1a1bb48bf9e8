#pragma once
// Two methods measuring the same samples: x the reference (method 1), y the
// new one (method 2). Both carry error, so the line is not least squares:
// Deming's regression, Passing and Bablok's rank method (1983) and Bland and
// Altman's differences (1986), each with the convention it states.

#include <optional>
#include <string>
#include <vector>

#include "calibration.h"
#include "regression_state.h"
#include "distributions/distributions.h"

namespace engine {

// How the methods' errors are given for Deming's λ.
enum class ErrorForm { StandardDeviation, CoefficientOfVariation };
// The rank rule of Passing–Bablok's confidence interval: the paper's
// M₁ = round((N − C)/2), M₂ = N − M₁ + 1, or CLSI EP09's and R's mcr one rank
// further in on each side.
enum class RankRule { Paper1983, Clsi };
// What Bland–Altman compares: y − x, y / x, or 100·(y − x)/((x + y)/2).
enum class DifferenceScale { Difference, Ratio, Percent };
// The factor of the limits of agreement: z(0,975) = 1,959964…, or the
// rounded 1,96 and 2 that peers use.
enum class AgreementFactor { Quantile, OneNinetySix, Two };

struct MethodComparisonSettings {
    double level = 0.95;
    ErrorForm errors = ErrorForm::StandardDeviation;
    // Method 1's and method 2's error as typed; both empty for equal errors.
    std::string errorX, errorY;
    RankRule rule = RankRule::Paper1983;
    DifferenceScale scale = DifferenceScale::Difference;
    AgreementFactor factor = AgreementFactor::Quantile;
};

struct LineEstimate {
    bool defined = false;
    double slope = 0, intercept = 0;  // for the plot
};

struct MethodComparison {
    std::vector<CalibrationRow> rows;
    LineEstimate deming, passingBablok;
    // Bland–Altman's points (mean of the two, the difference as compared)
    // and lines, for its plot.
    std::vector<std::pair<double, double>> differences;
    bool hasLimits = false;
    double bias = 0, lower = 0, upper = 0;
};

// The figures of the state's pairs 1 … PairCount (at least 3), at the
// working precision from exact sums, the medians exact:
//   Deming, λ = σ²_x / σ²_y (from the two standard deviations, or the
//   coefficients of variation at x̄ and ȳ; 1 for equal errors, orthogonal
//   regression): a = (λ·Syy − Sxx + √((λ·Syy − Sxx)² + 4·λ·Sxy²)) / (2·λ·Sxy),
//   b = ȳ − a·x̄, their jackknife standard errors and the intervals
//   estimate ± t(n − 2)·SE;
//   Passing–Bablok: the shifted median of the pairwise slopes (identical
//   points and slopes of exactly −1 left out, equal x as ±∞), b the median
//   of y − a·x, the rank intervals by the rule chosen, the Cusum test of
//   linearity at 5 % (h = 1,36);
//   Bland–Altman: bias d̄ with its t interval, s, the limits d̄ ± f·s and their
//   approximate intervals ± t·s·√(3/n);
//   and for each line whether its intervals hold a = 1 and b = 0.
// EConvertError names an error text that is no number; Exception says what
// is missing (one error given without the other, a ratio at x = 0).
MethodComparison CompareMethods(const Distributions& distribution, const RegressionState& state,
                                const MethodComparisonSettings& settings);

}  // namespace engine
