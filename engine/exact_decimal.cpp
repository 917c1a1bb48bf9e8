#include "exact_decimal.h"

#include <cmath>
#include <mpfr.h>
#include <string>

#include "number_text.h"
#include "numeric_environment.h"

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

mpq_class ExactDecimal::Value() const {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpq_class value = exponent < 0 ? mpq_class(mantissa, power) : mpq_class(mantissa * power);
    value.canonicalize();
    return negative ? mpq_class(-value) : value;
}

ExactDecimal ParseExactDecimal(std::string_view text) {
    const std::string& separator = DecimalSeparator();
    ExactDecimal number;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number.negative = text[pos++] == '-';
    std::string digits;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) digits += text[pos];
    if (text.substr(pos, separator.size()) == separator) {
        pos += separator.size();
        for (; pos < text.size() && IsDigit(text[pos]); ++pos, --number.exponent) digits += text[pos];
    }
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
        long long exponent = 0;
        while (pos < text.size() && IsDigit(text[pos]) && exponent < 500) exponent = exponent * 10 + (text[pos++] - '0');
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    number.mantissa = digits.empty() ? mpz_class(0) : mpz_class(digits, 10);
    return number;
}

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
    ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    const bool fits = mpfr_inf_p(result) == 0;
    rounded = mpfr_get_ld(result, MPFR_RNDN);
    mpfr_clear(result);
    return fits;
}

}  // namespace engine
