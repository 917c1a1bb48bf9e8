#pragma once
// The least-squares line of the stored pairs in exact rationals, from their
// exact moments: what the calculators evaluate and the intervals are centred
// on.

#include <gmpxx.h>

#include "exact_sums.h"

namespace engine {

struct ExactLine {
    mpq_class a, b;          // slope and intercept
    mpq_class meanX, meanY;  // x̄, ȳ (weighted; 0 through the origin)
    mpq_class sxx;           // Σw(x − x̄)²
    mpq_class sse;           // Σw(y − a·x − b)²

    // ŷ(x) = ȳ + a·(x − x̄).
    mpq_class At(const mpq_class& x) const { return meanY + a * (x - meanX); }
};

// Needs x not all equal (moments.X ≠ 0), as a completed fit has them.
ExactLine LineOf(const ExactMoments& moments);

// value · 2^exponent, exactly.
mpq_class Scaled(const mpz_class& value, long exponent);

}  // namespace engine
