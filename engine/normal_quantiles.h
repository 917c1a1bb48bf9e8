#pragma once
// The normal Q-Q plot of the studentized residuals: drawn, not read digit
// by digit.

#include <vector>

#include "point_diagnostics.h"
#include "distributions/distributions.h"

namespace engine {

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
NormalQuantilePlot NormalQuantiles(const Distributions& distribution, const std::vector<Residual>& residuals);

}  // namespace engine
