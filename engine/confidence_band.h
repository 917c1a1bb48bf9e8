#pragma once
// The confidence band of the line, for the chart.

#include <vector>

#include "exact_sums.h"
#include "regression_state.h"
#include "distributions/distributions.h"

namespace engine {

// The confidence band of the line at x: ŷ(x) − h and ŷ(x) + h, computed at
// the same precision and rounded to binary64 for drawing (no digits are
// shown of it); points whose ends fit no binary64 are left out.
struct BandPoint {
    double x, lower, upper;
};
std::vector<BandPoint> ConfidenceBand(const Distributions& distribution, const RegressionState& state,
                                      const ExactMoments& moments, double level, int points);

}  // namespace engine
