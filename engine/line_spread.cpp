#include "line_spread.h"

namespace engine {

using namespace working_precision;

Spread SpreadOf(const ExactMoments& moments) {
    Spread s{LineOf(moments), {}, {}, {}, {}, {}, {}, {}, moments.n - moments.model.Coefficients()};
    s.a = ToReal(s.line.a);
    s.b = ToReal(s.line.b);
    s.meanX = ToReal(s.line.meanX);
    s.meanY = ToReal(s.line.meanY);
    s.sxx = ToReal(s.line.sxx);
    s.syx = sqrt(ToReal(s.line.sse) / s.freedom);
    if (moments.model.IsDefault()) {
        s.inverseWeights = 1 / Real(moments.n);
    } else if (!moments.model.throughOrigin) {
        const WeightedSums& w = moments.weighted;
        s.inverseWeights = 1 / (ToReal(w.w) * pow(Real(2), w.exponent) / ToReal(w.denominator));
    }
    return s;
}

Real SlopeError(const Spread& s) { return s.syx / sqrt(s.sxx); }

std::optional<Real> InterceptError(const Spread& s, const Model& model, int n) {
    if (model.throughOrigin) return std::nullopt;
    if (model.IsDefault()) return SlopeError(s) * sqrt(s.sxx / n + s.meanX * s.meanX);  // √(Σx²/n) = √(Sxx/n + x̄²)
    return s.syx * sqrt(s.inverseWeights + s.meanX * s.meanX / s.sxx);
}

// The weight of a new observation at the value its weight reads (x, or y
// for the y-weights); none where the weighting has none.
std::optional<Real> WeightAt(Weighting weighting, const Real& value) {
    if (!HasWeight(weighting, value)) return std::nullopt;
    switch (WeightPower(weighting)) {
    case 0: return Real(1);
    case 1: return 1 / value;
    default: return 1 / (value * value);
    }
}

}  // namespace engine
