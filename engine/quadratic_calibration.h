#pragma once
// The second-order calibration of ISO 8466-2 (DIN 38402-51's quadratic
// case), where Mandel's test finds the line too straight: the exact
// least-squares quadratic y = c₀ + c₁·x + c₂·x², its process figures, and x
// read from a measured y with its interval.

#include <optional>
#include <string>
#include <string_view>

#include "calibration.h"
#include "exact_sums.h"
#include "regression_state.h"
#include "distributions/distributions.h"

namespace engine {

// With N pairs, s_y = √(SSE/(N − 3)), x̄ the mean of x, t = t(N − 3; 1 − α/2):
//   Koeffizient c₀, c₁, c₂               exact, rounded once
//   Reststandardabweichung s_y
//   Empfindlichkeit E                    c₁ + 2·c₂·x̄
//   Verfahrensstandardabweichung s_x0    s_y / |E|
//   Verfahrensvariationskoeffizient V_x0 s_x0 / x̄ · 100 %
// and for a y text, x̂ the root of c₀ + c₁x + c₂x² = y in the working range
// (the smallest to the largest x; the other root is no answer), with its
// Vertrauensbereich for the mean of m measurements
//   x̂ ± t·s_y/|c₁ + 2c₂x̂|·√(1/m + h(x̂)),
// h(x̂) = (1, x̂, x̂²)·(XᵀX)⁻¹·(1, x̂, x̂²)ᵀ the leverage under the quadratic
// fit; where the slope at x̂ is 0 or the interval reaches the vertex, it says
// so. Then Mandel's test and the variance homogeneity as for the line. Fewer
// than 4 pairs or 3 distinct x give one row that says so. EConvertError for
// a y text that is no number.
CalibrationFigures ComputeQuadraticCalibration(const Distributions& distribution, const RegressionState& state,
                                               const ExactMoments& moments, const CalibrationSettings& settings,
                                               std::optional<std::string_view> yText);

}  // namespace engine
