#pragma once
// The least-squares quadratic y = c₀ + c₁·x + c₂·x² through the stored
// pairs, exactly: its normal equations in the sums' integer units, solved
// by Cramer's rule in GMP's integers. Mandel's linearity test weighs its
// residuals against the line's; a second-order calibration starts from it.

#include <gmpxx.h>

#include <optional>

#include "exact_sums.h"
#include "regression_state.h"

namespace engine {

struct ExactQuadratic {
    mpq_class c0, c1, c2;  // the coefficients, in the pairs' own units
    mpq_class sse;         // Σ(y − c₀ − c₁x − c₂x²)²
};

// Pairs 1..moments.n of the state, in the units of the moments' sums; none
// where fewer than three distinct x leave the quadratic undetermined.
std::optional<ExactQuadratic> FitQuadratic(const RegressionState& state, const ExactMoments& moments);

}  // namespace engine
