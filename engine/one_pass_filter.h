#pragma once
// A floating-point filter for the plain fit, after the robust geometric
// predicates: the one-pass figures are evaluated as always, beside each a
// proven bound on its distance from the true value of its formula, from
// quantities the pass already has. Where every value within its bound shows
// the same digits, the one-pass figure is the one the exact comparison would
// keep, and no exact arithmetic needs to run; otherwise the exact path
// decides, as before.

#include <optional>

#include "regression_state.h"

namespace engine {

// The figures of the one-pass formula after its sums and means (the state
// holds the means): a, b, rr, Qx, Qy, Qxy, syx, sa, sb, each stored as it
// is, a later formula using the stored value of an earlier one.
struct OnePassFigures {
    double a = 0, b = 0, rr = 0, Qx = 0, Qy = 0, Qxy = 0, syx = 0, sa = 0, sb = 0;
};

// The sums as the pass accumulated them, before they became means.
struct OnePassSums {
    double x = 0, y = 0, xy = 0, xx = 0, yy = 0;
};

// The one-pass figures where the bounds prove that each of a, b, rr, syx,
// sa and sb shows the digits of its true value (FormatScientific, and
// FormatFixed for rr), that Sxx and Syy are positive and that every true
// value fits binary64; none where they cannot, or where a formula fails.
std::optional<OnePassFigures> CertifiedOnePass(const RegressionState& state, const OnePassSums& sums);

// The one-pass figures alone, without a certificate: the floor of what a fit
// costs. Raises where a formula fails.
OnePassFigures OnePassOnly(const RegressionState& state);

// Whether every value within bound of value shows the same text under
// FormatScientific, or FormatFixed for a value in [0, 1); for the tests.
bool WithinOneScientificCell(long double value, long double bound);
bool WithinOneFixedCell(long double value, long double bound);

}  // namespace engine
