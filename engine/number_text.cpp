#include "number_text.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <gmpxx.h>
#include <mpfr.h>

#include "numeric_environment.h"
#include "utf8.h"

namespace engine {

namespace {

std::string separator = ".";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends a digit to the accumulator, mantissa·10 + digit; false, leaving it
// as it is, when that would overflow. Fewer than 4900 digits cannot (the
// extended range ends near 10^4932), so only beyond them is the sum checked.
inline bool AddDigit(long double& mantissa, int& accumulated, char digit) {
    const long double next = mantissa * 10.0L + (digit - '0');
    if (accumulated < 4900 || std::isfinite(next)) {
        mantissa = next;
        ++accumulated;
        return true;
    }
    return false;
}

// 10^0 … 10^27, every one exact in the extended format (5^27 < 2^64).
constexpr int LargestExactPower = 27;
const std::array<long double, LargestExactPower + 1> ExactPowersOfTen = [] {
    std::array<long double, LargestExactPower + 1> powers{};
    powers[0] = 1.0L;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10.0L;
    return powers;
}();

// mantissa · 10^scale for a power beyond 10^27: MPFR multiplies or divides by
// the exact power, rounding once, so that the bits never depend on the C
// library's pow. Kept apart, so that the common case stays small.
[[gnu::noinline]] long double ScaleByLargePower(long double mantissa, long long scale) {
    // 1 <= mantissa < 10^4933: far enough out, the result is beyond either end.
    if (scale > 2 * 4933) return INFINITY;
    if (scale < -3 * 4933) return 0.0L;

    const MpfrExponentRange range(ExtendedMinExponent, ExtendedMaxExponent);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
    mpfr_t value;
    mpfr_init2(value, ExtendedPrecision);
    mpfr_set_ld(value, mantissa, MPFR_RNDN);  // exact: the mantissa has 64 bits
    int ternary = scale < 0 ? mpfr_div_z(value, value, power.get_mpz_t(), MPFR_RNDN)
                            : mpfr_mul_z(value, value, power.get_mpz_t(), MPFR_RNDN);
    ternary = mpfr_check_range(value, ternary, MPFR_RNDN);
    mpfr_subnormalize(value, ternary, MPFR_RNDN);
    const long double result = mpfr_get_ld(value, MPFR_RNDN);
    mpfr_clear(value);
    return result;
}

// mantissa · 10^scale rounded once to the extended format (to nearest, ties
// to even, denormals included). Up to 10^27 the power is exact and one
// operation rounds.
inline long double Scale(long double mantissa, long long scale) {
    if (mantissa == 0.0L) return mantissa;
    if (scale >= 0 && scale <= LargestExactPower) return mantissa * ExactPowersOfTen[static_cast<std::size_t>(scale)];
    if (scale < 0 && -scale <= LargestExactPower) return mantissa / ExactPowersOfTen[static_cast<std::size_t>(-scale)];
    return ScaleByLargePower(mantissa, scale);
}

// The exact decimal expansion of |value| rounded to 18 significant digits
// (half to even): value = 0.d1 d2 ... d18 × 10^exponent.
struct Expansion {
    std::string digits;  // d1 d2 ..., most significant first
    int exponent = 0;
};

Expansion ExpandDigits(long double magnitude) {
    char buffer[64];
    // A value that a double holds exactly (every stored pair and result) is
    // expanded as that double: the same digits, from the library's shortest
    // round-trip code rather than its long double printf.
    const double narrow = static_cast<double>(magnitude);
    auto result = static_cast<long double>(narrow) == magnitude
                      ? std::to_chars(buffer, buffer + sizeof buffer, narrow, std::chars_format::scientific, 17)
                      : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    Expansion expansion;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (IsDigit(*p)) expansion.digits += *p;
    int exponent = 0;
    if (p < result.ptr) std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);
    expansion.exponent = exponent + 1;
    return expansion;
}

// Rounds the expansion to k digits by digit k+1 alone, half away from zero:
// 5 to 9 carries into digit k, a carry out of d1 leaves "1" and exponent + 1.
// k <= 0 keeps no digit (only a carry out of k = 0 gives one).
Expansion RoundDigits(const Expansion& expansion, int k) {
    Expansion rounded{std::string(), expansion.exponent};
    if (k < 0) return rounded;
    std::size_t kept = static_cast<std::size_t>(k);
    rounded.digits = expansion.digits.substr(0, kept);
    if (kept < expansion.digits.size() && expansion.digits[kept] >= '5') {
        std::size_t i = kept;
        while (i > 0 && rounded.digits[i - 1] == '9') rounded.digits[--i] = '0';
        if (i == 0) {
            rounded.digits.assign(1, '1');
            ++rounded.exponent;
        } else {
            ++rounded.digits[i - 1];
        }
    }
    return rounded;
}

void RejectNonFinite(long double value) {
    if (std::isnan(value)) throw EInvalidOp();
    if (std::isinf(value)) throw EOverflow();
}

}  // namespace

void SetDecimalSeparator(std::string_view text) { separator = utf8::IsOneCharacter(text) ? std::string(text) : "."; }

const std::string& DecimalSeparator() { return separator; }

std::optional<NumberParts> ScanNumber(std::string_view text) {
    const std::size_t end = text.size();
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < end && text[pos] == ' ') ++pos;
    };
    auto digits = [&] {
        const std::size_t first = pos;
        while (pos < end && IsDigit(text[pos])) ++pos;
        return text.substr(first, pos - first);
    };

    NumberParts parts;
    skipBlanks();
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) parts.negative = text[pos++] == '-';
    parts.integerDigits = digits();
    bool mantissaRead = !parts.integerDigits.empty();
    if (text.substr(pos, separator.size()) == separator) {
        pos += separator.size();
        mantissaRead = true;
        parts.fractionDigits = digits();
    }
    if (!mantissaRead) return std::nullopt;
    if (pos < end && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
        long long exponent = 0;
        while (pos < end && IsDigit(text[pos]) && exponent < 500) exponent = exponent * 10 + (text[pos++] - '0');
        if (pos < end && IsDigit(text[pos])) return std::nullopt;
        parts.exponent = negativeExponent ? -exponent : exponent;
    }
    skipBlanks();
    if (pos != end) return std::nullopt;
    return parts;
}

long double ParseNumber(std::string_view text) {
    const std::optional<NumberParts> parts = ScanNumber(text);
    if (!parts) throw EConvertError(text);
    return NumberValue(*parts, text);
}

long double NumberValue(const NumberParts& parts, std::string_view text) {
    EstablishNumericEnvironment();

    // Digit by digit while the accumulator stays finite; once a further
    // digit would overflow it, integer digits only raise the decimal
    // exponent and fraction digits are dropped.
    long double mantissa = 0.0L;
    int accumulated = 0;
    bool saturated = false;
    long long scale = 0;  // the decimal exponent of the accumulator's last digit
    for (const char digit : parts.integerDigits) {
        if (!saturated && AddDigit(mantissa, accumulated, digit)) continue;
        saturated = true;
        ++scale;  // a digit beyond the accumulator only scales
    }
    for (const char digit : parts.fractionDigits) {
        if (saturated || !AddDigit(mantissa, accumulated, digit)) break;
        --scale;
    }

    long double value = Scale(mantissa, parts.exponent + scale);
    if (!std::isfinite(value)) throw EConvertError(text);
    return parts.negative ? -value : value;
}

std::string FormatScientific(long double value) {
    RejectNonFinite(value);
    if (value == 0.0L) return FormatScientificDigits(false, {}, 0);
    EstablishNumericEnvironment();
    const Expansion expansion = ExpandDigits(std::fabs(value));
    return FormatScientificDigits(value < 0, expansion.digits, expansion.exponent);
}

std::string FormatScientificDigits(bool negative, std::string_view digits, long exponent, int significant) {
    const std::size_t shown = static_cast<std::size_t>(std::max(significant, 1));
    if (digits.find_first_not_of('0') == std::string_view::npos) {
        std::string zero = "0";
        if (shown > 1) zero += separator + std::string(shown - 1, '0');
        return zero + "E+00";
    }
    Expansion rounded = RoundDigits({std::string(digits), 0}, static_cast<int>(shown));
    rounded.digits.resize(shown, '0');
    const long written = exponent + rounded.exponent - 1;
    const std::string magnitude = std::to_string(written < 0 ? -written : written);

    std::string text = negative ? "-" : "";
    text += rounded.digits[0];
    if (shown > 1) text += separator;
    text.append(rounded.digits, 1, std::string::npos);
    text += 'E';
    text += written < 0 ? '-' : '+';
    if (magnitude.size() < 2) text += '0';
    return text + magnitude;
}

std::string FormatFixed(long double value) {
    RejectNonFinite(value);
    const std::string zero = "0" + separator + "000000";
    if (value == 0.0L) return zero;
    EstablishNumericEnvironment();
    const Expansion expansion = ExpandDigits(std::fabs(value));
    const int k = std::min(expansion.exponent + 6, 6);
    Expansion rounded = RoundDigits(expansion, k);
    if (rounded.digits.find_first_not_of('0') == std::string::npos) return zero;

    std::string text = value < 0 ? "-" : "";
    const int e = rounded.exponent;
    std::string& digits = rounded.digits;
    if (e >= 7) {
        text += digits[0];
        std::string rest = digits.substr(1);
        rest.erase(rest.find_last_not_of('0') + 1);
        if (!rest.empty()) text += separator + rest;
        return text + "E" + std::to_string(e - 1);
    }
    std::string decimals;
    if (e <= 0) {
        text += '0';
        decimals = std::string(static_cast<std::size_t>(-e), '0') + digits;
    } else {
        if (digits.size() < static_cast<std::size_t>(e)) digits.resize(static_cast<std::size_t>(e), '0');
        text.append(digits, 0, static_cast<std::size_t>(e));
        decimals = digits.substr(static_cast<std::size_t>(e));
    }
    decimals.resize(6, '0');
    return text + separator + decimals;
}

std::string FormatShortest(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, DecimalSeparator());
    return text;
}

}  // namespace engine
