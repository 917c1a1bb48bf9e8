#pragma once
// The fit's line and its spread at the working precision, where the
// intervals, the band and the point diagnostics start.

#include <optional>

#include "exact_line.h"
#include "model.h"
#include "working_precision.h"

namespace engine {

// inverseWeights is the term of the line's own uncertainty at its centre:
// 1/n, 1/Σw under weights, 0 through the origin (where x̄ = ȳ = 0 and
// Sxx = Σwx²).
struct Spread {
    ExactLine line;
    working_precision::Real a, b, meanX, meanY, sxx, syx, inverseWeights;
    int freedom = 0;
};
Spread SpreadOf(const ExactMoments& moments);

// The standard errors of the slope and the intercept, sa = syx/√Sxx and
// sb = syx·√(1/Σw + x̄²/Sxx) (√(Σx²/n)·sa without weights); none for b
// through the origin, where it is not estimated.
working_precision::Real SlopeError(const Spread& s);
std::optional<working_precision::Real> InterceptError(const Spread& s, const Model& model, int n);

// The weight of a new observation at the value its weight reads (x, or y
// for the y-weights); none where the weighting has none.
std::optional<working_precision::Real> WeightAt(Weighting weighting, const working_precision::Real& value);

}  // namespace engine
