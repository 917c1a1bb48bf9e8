#include "working_precision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>

#include "number_text.h"
#include "one_pass_filter.h"

namespace engine::working_precision {

Real ToReal(const mpz_class& value) {
    Real real;
    mpfr_set_z(real.backend().data(), value.get_mpz_t(), MPFR_RNDN);  // rounded once, as from its decimal text
    return real;
}
Real ToReal(const mpq_class& value) { return ToReal(value.get_num()) / ToReal(value.get_den()); }

// FormatScientific's rule applied to the value itself: its decimal expansion
// to 18 digits (more where more are shown), then to the digits shown; any
// exponent MPFR holds can be written.
std::string Text(mpfr_srcptr v, int significant) {
    if (mpfr_zero_p(v)) return FormatScientificDigits(false, {}, 0, significant);
    if (!mpfr_number_p(v)) return "nicht darstellbar";
    // The value rounded to extended lies within 2^-64 of it (relative), and
    // that rounded to binary64 within 2^-53; where every value that near
    // shows one text (the cell test keeps a margin of 1e-14 relative), that
    // text is the binary64's, which the library writes far faster than MPFR
    // expands the value.
    if (significant == 7) {
        const long double near = mpfr_get_ld(v, MPFR_RNDN);
        if (WithinOneScientificCell(near, std::fabs(near) * 0x1p-62L))
            return FormatScientific(static_cast<double>(near));
    }
    mpfr_exp_t exponent = 0;
    char* expansion = mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(std::max(18, significant)), v, MPFR_RNDN);
    std::string_view digits(expansion);
    const bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    std::string text = FormatScientificDigits(negative, digits, static_cast<long>(exponent), significant);
    mpfr_free_str(expansion);
    return text;
}

std::string FixedText(const Real& value, int decimals) {
    mpfr_srcptr v = value.backend().data();
    std::string digits = "0";
    long exponent = 1;  // value = 0.digits × 10^exponent
    bool negative = false;
    if (!mpfr_zero_p(v)) {
        mpfr_exp_t e = 0;
        char* expansion = mpfr_get_str(nullptr, &e, 10, 18, v, MPFR_RNDN);
        digits = expansion;
        mpfr_free_str(expansion);
        negative = digits.front() == '-';
        if (negative) digits.erase(0, 1);
        exponent = static_cast<long>(e);
    }
    // The digits down to the last decimal, rounded half away from zero by the
    // next one.
    const long kept = exponent + decimals;
    std::string whole;  // the value × 10^decimals, as decimal digits
    bool up = false;
    if (kept >= 0) {
        whole = digits.substr(0, static_cast<std::size_t>(std::min<long>(kept, static_cast<long>(digits.size()))));
        whole.resize(static_cast<std::size_t>(kept), '0');
        up = kept < static_cast<long>(digits.size()) && digits[static_cast<std::size_t>(kept)] >= '5';
    }
    if (whole.empty()) whole = "0";
    if (up) {
        int i = static_cast<int>(whole.size()) - 1;
        while (i >= 0 && whole[static_cast<std::size_t>(i)] == '9') whole[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            whole.insert(0, "1");
        else
            ++whole[static_cast<std::size_t>(i)];
    }
    if (whole.size() <= static_cast<std::size_t>(decimals)) whole.insert(0, decimals + 1 - whole.size(), '0');
    const std::string integer = whole.substr(0, whole.size() - static_cast<std::size_t>(decimals));
    const bool zero = whole.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + integer + DecimalSeparator() + whole.substr(integer.size());
}

std::string Text(const Real& value, int significant) { return Text(value.backend().data(), significant); }

// The fewest digits from 7 on at which the two ends read differently.
int DigitsToTellApart(const Real& low, const Real& high) {
    constexpr int Most = RealDigits - 10;
    if (low == high) return 7;
    for (int digits = 7; digits < Most; ++digits)
        if (Text(low, digits) != Text(high, digits)) return digits;
    return Most;
}

std::string Ends(const Real& low, const Real& high) { return "[" + Text(low) + "; " + Text(high) + "]"; }

IntervalFigure Symmetric(const Real& centre, const Real& half) {
    const Real low = centre - half, high = centre + half;
    return {Ends(low, high), Text(centre, DigitsToTellApart(low, high)) + " ± " + Text(half, 3)};
}

namespace {

// Boost's quantiles take tens of milliseconds at many degrees of freedom,
// and each fit asks for the same few again: one cache keeps every quantile,
// keyed by the distribution's function, its degrees of freedom and the
// level. compute makes the quantile of the level
// as the decimal it names (0.95 is 95/100, not the binary64 next to it): the
// offered levels have at most three decimals.
template <class Function, class Compute>
Real Kept(Function function, int d1, int d2, double level, Compute&& compute) {
    return KeptFor(std::tuple{reinterpret_cast<std::uintptr_t>(function), d1, d2, level},
                   [&] { return compute(Real(std::llround(level * 1000)) / 1000); });
}

}  // namespace

// The two-sided quantile: P(|T| > t) = 1 − level.
Real TQuantile(const Distributions& distribution, int freedom, double level) {
    return Kept(distribution.upperQuantile, freedom, 0, level, [&](const Real& decimal) {
        const Real tail = (1 - decimal) / 2;
        Real t;
        distribution.upperQuantile(t.backend().data(), freedom, tail.backend().data());
        return t;
    });
}

Real FQuantile(const Distributions& distribution, int d1, int d2, double level) {
    return Kept(distribution.fUpperQuantile, d1, d2, level, [&](const Real& decimal) {
        const Real tail = 1 - decimal;
        Real f;
        distribution.fUpperQuantile(f.backend().data(), d1, d2, tail.backend().data());
        return f;
    });
}

Real FUpperTail(const Distributions& distribution, int d1, int d2, const Real& value) {
    Real tail;
    distribution.fUpperTail(tail.backend().data(), d1, d2, value.backend().data());
    return tail;
}

Real UpperTail(const Distributions& distribution, int freedom, const Real& value) {
    Real tail;
    distribution.upperTail(tail.backend().data(), freedom, value.backend().data());
    return tail;
}

}  // namespace engine::working_precision
