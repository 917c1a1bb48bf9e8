#pragma once
// The five sums of a fit without any rounding: every binary64 value is an
// integer times a power of two, and so is every sum of them, their squares
// and their products.

#include <gmpxx.h>

#include "model.h"
#include "regression_state.h"

namespace engine {

// With ux = xUnit and uy = yUnit, the exact sums over pairs 1..n are
//   Σx = x·2^ux, Σy = y·2^uy, Σx² = xx·2^(2ux), Σx·y = xy·2^(ux+uy),
//   Σy² = yy·2^(2uy).
// The units are the lowest bit any non-zero x (or y) has.
struct ExactSums {
    mpz_class x, y, xx, xy, yy;
    long xUnit = 0;
    long yUnit = 0;
};

// Accumulates in machine words: each term goes unshifted into a 64- or
// 128-bit sum chosen by its exponent, so that no term is ever rounded;
// runs of those sums are joined in 128-bit words, and GMP joins the few runs
// that data of a similar magnitude fill. Data spanning the whole binary64
// range fill more of them and cost more, never an error.
ExactSums SumExactly(const RegressionState& state);

// value / 2^unit, an integer for a stored value of the pairs whose sums have
// that unit.
mpz_class InUnits(double value, long unit);

// The centred moments of the pairs, as integers in the sums' units:
//   X = n·Σx² − (Σx)² = n·Sxx, Y = n·Σy² − (Σy)² = n·Syy,
//   Z = n·Σxy − ΣxΣy = n·Sxy, D = X·Y − Z² = n²·Sxx·SSE,
// where Sxx = Σ(x−x̄)² and so on, and SSE is the residual sum of squares.
// The fit's certification, its intervals and its band all start from them;
// they are computed once per fit.
//
// Under another model (weights, or a line through the origin) the fit reads
// the weighted sums instead, which are filled only then.
struct WeightedSums {
    // Σw'·f over the pairs for f = 1, x, y, x², x·y, y², in the units above
    // (Σw'x in 2^ux and so on), with scaled weights w' whose sums are
    // integers: the true sums are Σw·f = (Σw'·f)·2^exponent / denominator.
    mpz_class w, x, y, xx, xy, yy;
    mpz_class denominator = 1;
    long exponent = 0;
};
struct ExactMoments {
    int n = 0;
    ExactSums sums;
    mpz_class X, Y, Z, D;
    Model model;
    WeightedSums weighted;  // for a model other than the default
};
ExactMoments MomentsOf(const RegressionState& state);

}  // namespace engine
