#include "exact_rounding.h"

#include <mpfr.h>

#include "numeric_environment.h"

namespace engine {

namespace {

// binary64 as MPFR counts it: 53-bit significands 0.1b × 2^e with e from
// -1073 (the smallest denormal, 2^-1074) to 1024.
constexpr mpfr_prec_t Binary64Precision = 53;
constexpr mpfr_exp_t Binary64MinExponent = -1073;
constexpr mpfr_exp_t Binary64MaxExponent = 1024;

long Bits(const mpz_class& value) { return static_cast<long>(mpz_sizeinbase(value.get_mpz_t(), 2)); }

// A truncated result r (at least 56 bits) of an exact value v, with v = r
// exactly or r < v < r + 1: 2r + 1 lies strictly between r and r + 1 as v
// does, and no rounding boundary of 53 bits lies there, so rounding it rounds
// v correctly.
mpz_class WithStickyBit(const mpz_class& truncated, bool exact) {
    mpz_class sticky = truncated << 1;
    if (!exact) sticky += 1;
    return sticky;
}

}  // namespace

TrueValue RoundToBinary64(const mpz_class& significand, long exponent) {
    const MpfrExponentRange range(Binary64MinExponent, Binary64MaxExponent);
    mpfr_t value;
    mpfr_init2(value, Binary64Precision);
    int ternary = mpfr_set_z_2exp(value, significand.get_mpz_t(), exponent, MPFR_RNDN);
    ternary = mpfr_check_range(value, ternary, MPFR_RNDN);
    mpfr_subnormalize(value, ternary, MPFR_RNDN);
    TrueValue rounded{mpfr_get_d(value, MPFR_RNDN), mpfr_inf_p(value) == 0};
    mpfr_clear(value);
    return rounded;
}

TrueValue RoundQuotient(const mpz_class& numerator, const mpz_class& denominator, long exponent) {
    if (numerator == 0) return {};
    const mpz_class magnitude = abs(numerator);
    // q = ⌊|numerator|·2^k / denominator⌋ with at least 56 bits.
    const long k = 57 - (Bits(magnitude) - Bits(denominator));
    mpz_class scaled = magnitude, divisor = denominator;
    if (k >= 0)
        scaled <<= static_cast<mp_bitcnt_t>(k);
    else
        divisor <<= static_cast<mp_bitcnt_t>(-k);
    mpz_class quotient, remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), divisor.get_mpz_t());
    mpz_class significand = WithStickyBit(quotient, remainder == 0);
    if (numerator < 0) significand = -significand;
    return RoundToBinary64(significand, exponent - k - 1);
}

TrueValue RoundSquareRootOfQuotient(mpz_class numerator, const mpz_class& denominator, long exponent) {
    if (numerator == 0) return {};
    if (exponent % 2 != 0) {
        numerator <<= 1;
        --exponent;
    }
    // s = ⌊numerator·4^k / denominator⌋ with at least 112 bits, so that its
    // root has at least 56.
    const long k = (114 - (Bits(numerator) - Bits(denominator))) / 2 + 1;
    mpz_class scaled = numerator, divisor = denominator;
    if (k >= 0)
        scaled <<= static_cast<mp_bitcnt_t>(2 * k);
    else
        divisor <<= static_cast<mp_bitcnt_t>(-2 * k);
    mpz_class quotient, remainder, root, rootRemainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), divisor.get_mpz_t());
    mpz_sqrtrem(root.get_mpz_t(), rootRemainder.get_mpz_t(), quotient.get_mpz_t());
    return RoundToBinary64(WithStickyBit(root, remainder == 0 && rootRemainder == 0), exponent / 2 - k - 1);
}

}  // namespace engine
