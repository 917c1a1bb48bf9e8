#pragma once
// What the calibration window draws: the calibration function (the line or
// the quadratic) across the standards and its prediction band at α for the
// mean of m measurements, in binary64 (a plot needs no more).

#include <optional>
#include <vector>

#include "calibration.h"
#include "exact_sums.h"
#include "regression_state.h"
#include "distributions/distributions.h"

namespace engine {

struct CurvePoint {
    double x, y, lower, upper;
};

// The function and the band at `count` points from the smallest to the
// largest x: the line's ŷ ± t(n−2; 1−α/2)·s_y·√(1/m + 1/n + (x − x̄)²/Qx),
// the quadratic's ŷ ± t(N−3; 1−α/2)·s_y·√(1/m + h(x)); and from `from` on
// where it lies below the smallest x (standard addition draws the line back
// to its x-intercept). Empty where the quadratic is undetermined.
std::vector<CurvePoint> CalibrationCurve(const Distributions& distribution, const RegressionState& state,
                                         const ExactMoments& moments, const CalibrationSettings& settings,
                                         bool quadratic, int count = 200, std::optional<double> from = {});

}  // namespace engine
