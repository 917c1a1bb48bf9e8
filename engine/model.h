#pragma once
// The model a fit follows: the weights of its pairs, and whether the line
// has an intercept. The default (no weights, with intercept) is the plain
// least-squares line.

namespace engine {

enum class Weighting {
    None,
    InverseX,         // wᵢ = 1/xᵢ, x > 0
    InverseXSquared,  // wᵢ = 1/xᵢ², x ≠ 0
    InverseY,         // wᵢ = 1/yᵢ, y > 0
    InverseYSquared,  // wᵢ = 1/yᵢ², y ≠ 0
};

struct Model {
    Weighting weighting = Weighting::None;
    bool throughOrigin = false;  // the line y = a·x, b = 0

    bool IsDefault() const { return weighting == Weighting::None && !throughOrigin; }
    bool operator==(const Model&) const = default;
    // The number of coefficients the fit estimates.
    int Coefficients() const { return throughOrigin ? 1 : 2; }
};

// Whether the weight reads x (else y), and its power (0 for no weights).
inline bool WeightsReadX(Weighting w) { return w == Weighting::InverseX || w == Weighting::InverseXSquared; }
inline int WeightPower(Weighting w) {
    switch (w) {
    case Weighting::None: return 0;
    case Weighting::InverseX:
    case Weighting::InverseY: return 1;
    case Weighting::InverseXSquared:
    case Weighting::InverseYSquared: return 2;
    }
    return 0;
}

// Whether a pair has a weight under the weighting, by the value its weight
// reads: 1/v for v > 0, 1/v² for v ≠ 0; every pair without weights.
template <class Value>
bool HasWeight(Weighting w, const Value& value) {
    switch (WeightPower(w)) {
    case 0: return true;
    case 1: return value > 0;
    default: return value != 0;
    }
}

}  // namespace engine
