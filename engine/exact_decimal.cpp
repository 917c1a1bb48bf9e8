/*
 * Carries number texts and doubles into exact GMP rationals, and rationals back into the extended
 * format with a single rounding.
 */
#include "exact_decimal.h"

#include <cmath>
#include <mpfr.h>
#include <string>

#include "numeric_environment.h"

namespace engine {

mpq_class ExactDecimal::Value() const {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpq_class value = exponent < 0 ? mpq_class(mantissa, power) : mpq_class(mantissa * power);
    // GMP's rational arithmetic expects lowest terms: mantissa 150 with exponent −2 arrives as
    // 150/100 and becomes 3/2.
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

ExactDecimal ExactDecimalOf(const NumberParts& parts) {
    ExactDecimal exact;
    exact.negative = parts.negative;
    std::string digits(parts.integerDigits);
    digits += parts.fractionDigits;
    // GMP rejects an empty digit string, and the explicit base 10 keeps a leading zero from
    // meaning octal. Digits 12 and 50 with exponent 3 give mantissa 1250 and exponent 1.
    exact.mantissa = digits.empty() ? mpz_class(0) : mpz_class(digits, 10);
    exact.exponent = parts.exponent - static_cast<long long>(parts.fractionDigits.size());
    return exact;
}

ParsedNumber ParseNumberExactly(std::string_view text) {
    const std::optional<NumberParts> parts = ScanNumber(text);
    if (!parts) throw EConvertError(text);
    return {NumberValue(*parts, text), ExactDecimalOf(*parts)};
}

// The value must be finite, as an infinity or NaN has no integer significand.
mpq_class ExactValue(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);  // value = fraction · 2^exponent, |fraction| in [0.5, 1)
    // 53 bits of the fraction as an integer, exactly.
    const mpz_class significand(std::ldexp(fraction, 53));
    mpq_class exact(significand);
    const long shift = exponent - 53;
    if (shift >= 0)
        mpq_mul_2exp(exact.get_mpq_t(), exact.get_mpq_t(), static_cast<mp_bitcnt_t>(shift));
    else
        mpq_div_2exp(exact.get_mpq_t(), exact.get_mpq_t(), static_cast<mp_bitcnt_t>(-shift));
    return exact;
}

bool RoundToExtended(const mpq_class& value, long double& rounded) {
    const MpfrExponentRange range(ExtendedMinExponent, ExtendedMaxExponent);
    mpfr_t result;
    mpfr_init2(result, ExtendedPrecision);
    int ternary = mpfr_set_q(result, value.get_mpq_t(), MPFR_RNDN);
    // The ternary value tells mpfr_subnormalize which way the first rounding went, so that a
    // denormal is not rounded twice.
    ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    const bool fits = mpfr_inf_p(result) == 0;
    // Written even when the value does not fit; it then holds an infinity.
    rounded = mpfr_get_ld(result, MPFR_RNDN);
    mpfr_clear(result);
    return fits;
}

}  // namespace engine
