#pragma once
// Exact values, quotients and roots of quotients of integers times a power
// of two, rounded once to binary64 (to nearest, ties to even, denormals
// included).

#include <gmpxx.h>

namespace engine {

struct TrueValue {
    double value = 0;  // the exact value rounded to nearest, ties to even
    bool fits = true;  // false: the exact value lies beyond the binary64 range
};

// significand · 2^exponent.
TrueValue RoundToBinary64(const mpz_class& significand, long exponent);
// numerator / denominator · 2^exponent, denominator > 0.
TrueValue RoundQuotient(const mpz_class& numerator, const mpz_class& denominator, long exponent);
// √(numerator / denominator · 2^exponent), numerator >= 0, denominator > 0.
TrueValue RoundSquareRootOfQuotient(mpz_class numerator, const mpz_class& denominator, long exponent);

}  // namespace engine
