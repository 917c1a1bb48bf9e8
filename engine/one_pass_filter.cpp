#include "one_pass_filter.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>

#include "numeric_environment.h"
#include "one_pass_formulas.h"

namespace engine {

namespace {

using Extended = long double;

// The error analysis behind every bound below.
//
// Rounding. An extended operation (64-bit significand, round to nearest, no
// underflow or overflow: every operand is a binary64 value or a product or
// quotient of a few, far inside the extended range) returns c with
// |c − exact| ≤ 2^-64·|exact| ≤ 2^-63·|c| = RhoE·|c|. A store to binary64 of
// an extended operation's result, two roundings, returns d with
// |d − exact| ≤ (2^-52 + 2^-62)·|d| + 2·2^-1074 = RhoS·|d| + 2·Tiny, the
// absolute part for results in the subnormal range.
//
// Sums. Each of the five sums adds n terms t_i (x_i, or x_i·y_i rounded in
// extended, relative error 2^-64) to a binary64 accumulator, rounding in
// extended and then to binary64 at every step: one step multiplies by
// (1 + δ), |δ| ≤ U = 2^-53 + 2^-63, plus an absolute error of at most Tiny.
// The recursive-summation bound (Higham, Accuracy and Stability, 4.2) gives
//   |ŝ − Σt| ≤ γ·Σ|t| + 2n·Tiny,  γ = (n+1)·U / (1 − (n+1)·U),
// the extra term of γ covering the products' rounding. Σ|t| is the sum
// itself for x² and y² (so Σx² ≤ (ŝ + 2n·Tiny)/(1 − γ)), and by
// Cauchy–Schwarz Σ|x| ≤ √(n·Σx²), Σ|x·y| ≤ √(Σx²·Σy²).
//
// Means. m = store(fl(1/n)·ŝ): |m − S/n| ≤ E/n + 2^-64·|ŝ|/n + RhoS·|m| + 2·Tiny.
//
// Propagation. With |a − A| ≤ ea and |b − B| ≤ eb, the exact operations on
// the computed operands differ from those on the true ones by at most
//   a ± b: ea + eb;   a·b: |a|·eb + |b|·ea + ea·eb;
//   a / b: (ea + |a/b|·eb) / (|b| − eb), for eb < |b|;
//   √a:    ea / √a, for a − ea ≥ 0,
// to which the operation's own rounding is added. Here a/b and √a are the
// rounded results, off by a factor within 1 ± RhoE, which the inflation
// below covers.
// Qx, Qy and Qxy are stored as the pass forms them in any case; their
// bounds serve syx.
//
// Evaluating the bounds. Each bound is a sum of products and quotients of
// non-negative terms (the quotients' divisors are differences checked to be
// positive), at most a dozen operations in round to nearest, each with
// relative error 2^-64; so the value computed is at least (1 − 2^-60) times
// the exact one of its operands, and Up() (a factor 1 + 2^-56) makes it an
// upper bound. Bounds feed later bounds only as upper bounds.
constexpr Extended RhoE = 0x1p-63L;
constexpr Extended RhoS = 0x1p-52L + 0x1p-62L;
constexpr Extended U = 0x1p-53L + 0x1p-63L;
constexpr Extended Tiny = 0x1p-1074L;

Extended Up(Extended bound) { return bound * (1 + 0x1p-56L); }
// The same for a lower bound of a positive value.
Extended Down(Extended bound) { return bound * (1 - 0x1p-56L); }
// The absolute error of a binary64 operation near the subnormal range, also
// where a processor flushes subnormal results to zero.
constexpr Extended TinyFlushed = 0x1p-1021L;

// Σ(y − (a·x + b))² in binary64, in four running sums (which a compiler may
// keep in vector registers): the order of a sum does not change its bound.
Extended ResidualSquares(const RegressionState& state, double a, double b) {
    const int n = state.PairCount;
    const double* x = &state.XData[1];
    const double* y = &state.YData[1];
    double sums[4] = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int j = 0; j < 4; ++j) {
            const double r = y[i + j] - (a * x[i + j] + b);
            sums[j] += r * r;
        }
    for (; i < n; ++i) {
        const double r = y[i] - (a * x[i] + b);
        sums[0] += r * r;
    }
    return (static_cast<Extended>(sums[0]) + sums[1]) + (static_cast<Extended>(sums[2]) + sums[3]);
}

// A computed value and a bound on its distance from the true value of its
// formula.
struct Bounded {
    Extended v, e;
};

Extended ProductError(const Bounded& a, const Bounded& b) {
    return std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e;
}

// The result of an extended operation, with the error of its operands and
// its own rounding.
Bounded Operation(Extended result, Extended operandError) { return {result, Up(operandError + RhoE * std::fabs(result))}; }
// The same, stored to binary64.
Bounded Stored(double result, Extended operandError) {
    return {result, Up(operandError + RhoS * std::fabs(result) + 2 * Tiny)};
}

// The error of a quotient's operands, where the divisor is surely not 0.
bool QuotientError(const Bounded& a, const Bounded& b, Extended quotient, Extended& error) {
    const Extended divisor = std::fabs(b.v) - b.e;
    if (!(divisor > 0)) return false;
    error = (a.e + std::fabs(quotient) * b.e) / divisor;
    return true;
}

// The error of a square root's operand, where the operand is surely not
// negative: |√a − √A| = |a − A| / (√a + √A) ≤ ea / √a.
bool RootError(const Bounded& a, Extended root, Extended& error) {
    if (!(a.v - a.e >= 0) || !(root > 0)) return false;
    error = a.e * (1 + RhoE) / root;
    return true;
}

// Powers of ten correctly rounded to extended precision (by MPFR, so that
// no C library's powl decides), for the decades of binary64 and the scales
// that bring a value's seven digits before the point.
constexpr int LowestPower = -340, HighestPower = 340;
const std::array<Extended, HighestPower - LowestPower + 1>& PowersOfTen() {
    static const auto powers = [] {
        std::array<Extended, HighestPower - LowestPower + 1> table{};
        mpfr_t ten, power;
        mpfr_init2(ten, 64);
        mpfr_init2(power, 64);
        mpfr_set_ui(ten, 10, MPFR_RNDN);
        for (int k = LowestPower; k <= HighestPower; ++k) {
            mpfr_pow_si(power, ten, k, MPFR_RNDN);
            table[static_cast<std::size_t>(k - LowestPower)] = mpfr_get_ld(power, MPFR_RNDN);
        }
        mpfr_clear(ten);
        mpfr_clear(power);
        return table;
    }();
    return powers;
}
Extended PowerOfTen(int k) { return PowersOfTen()[static_cast<std::size_t>(k - LowestPower)]; }

// The decade d with 10^d ≤ x < 10^(d+1), as far as the rounded powers tell,
// for x a normal binary64 value: from its binary exponent, read from its
// bits (no C library call), then checked against the table.
int Decade(double x) {
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) - 1023;
    int decade = (binary * 30103 - (binary < 0 ? 99999 : 0)) / 100000;  // ⌊binary·log10(2)⌋, or one below
    while (decade > LowestPower && PowerOfTen(decade) > x) --decade;
    while (decade + 1 < HighestPower && PowerOfTen(decade + 1) <= x) ++decade;
    return decade;
}

// The scaled ends must keep clear of a half-way point by more than what can
// move a value between them and its text: the true value is rounded to
// binary64 before it is shown (2^-53 relative, 1.2e-9 in these units of at
// most 10^7), the texts round the expansion to 18 significant digits first
// (5e-12), the scaling rounds (a few units of 2^-63 relative), and the
// scaled ends are taken to binary64 for the test (at most 1e-9).
constexpr double Margin = 1e-8;

// Whether [low, high], scaled so that the shown digits are the integer part
// (below 10^7), lies strictly inside one rounding cell.
bool InsideOneCell(Extended low, Extended high) {
    const double lowEnd = static_cast<double>(low) - Margin, highEnd = static_cast<double>(high) + Margin;
    const double cell = std::floor(lowEnd + 0.5);
    return lowEnd > cell - 0.5 && highEnd < cell + 0.5;
}

}  // namespace

bool WithinOneScientificCell(long double value, long double bound) {
    if (!std::isfinite(value) || !std::isfinite(bound) || !(bound >= 0)) return false;
    const Extended lo = value - bound, hi = value + bound;
    if (!(lo > 0) && !(hi < 0)) return false;  // a change of sign, or zero, within
    const Extended low = std::min(std::fabs(lo), std::fabs(hi)), high = std::max(std::fabs(lo), std::fabs(hi));
    // Normal binary64 values, whose rounding is relative, that fit.
    if (!(low >= 0x1p-1022L) || !(high <= 0x1.fffffffffffffp1023L)) return false;
    const int decade = Decade(static_cast<double>(low));
    const Extended scale = PowerOfTen(6 - decade);
    const Extended scaledLow = low * scale, scaledHigh = high * scale;
    // One decade, and no rounding up into the next: seven digits from 10^6.
    if (scaledLow - Margin < 1e6L || scaledHigh + Margin >= 1e7L - 0.5L) return false;
    return InsideOneCell(scaledLow, scaledHigh);
}

bool WithinOneFixedCell(long double value, long double bound) {
    if (!std::isfinite(value) || !std::isfinite(bound) || !(bound >= 0)) return false;
    const Extended lo = value - bound, hi = value + bound;
    // Six decimals below 1, and at least one significant digit of them
    // (below 10^-6 the text's rounding keeps no digit at all).
    if (!(lo >= 1e-6L) || !(hi < 1)) return false;
    return InsideOneCell(lo * 1e6L, hi * 1e6L);
}

OnePassFigures OnePassOnly(const RegressionState& state) {
    const one_pass::Means m = one_pass::MeansOf(state);
    OnePassFigures f;
    f.a = StoreBinary64(one_pass::Slope(m));
    f.b = StoreBinary64(one_pass::Intercept(m, f.a));
    f.rr = StoreBinary64(one_pass::Determination(m));
    f.Qx = StoreBinary64(one_pass::Qx(m));
    f.Qy = StoreBinary64(one_pass::Qy(m));
    f.Qxy = StoreBinary64(one_pass::Qxy(m));
    f.syx = StoreBinary64(one_pass::StandardError(f.Qx, f.Qy, f.Qxy, state.PairCount));
    f.sa = StoreBinary64(one_pass::SlopeError(f.syx, f.Qx));
    f.sb = StoreBinary64(one_pass::InterceptError(state.SumXX, f.sa));
    return f;
}

std::optional<OnePassFigures> CertifiedOnePass(const RegressionState& state, const OnePassSums& sums) {
    const int n = state.PairCount;
    if (n < 3) return std::nullopt;
    for (double sum : {sums.x, sums.y, sums.xy, sums.xx, sums.yy})
        if (!std::isfinite(sum)) return std::nullopt;
    OnePassFigures f;
    try {
        f = OnePassOnly(state);
    } catch (const Exception&) {
        return std::nullopt;  // a formula fails: the exact path says how
    }

    // The sums and the means.
    const Extended count = n;
    const Extended growth = (count + 1) * U;
    if (!(growth < 0.5L)) return std::nullopt;
    const Extended gamma = Up(growth / (1 - growth));
    const Extended absolute = 2 * count * Tiny;
    const Extended squaresX = Up((sums.xx + absolute) / (1 - gamma)), squaresY = Up((sums.yy + absolute) / (1 - gamma));
    const auto mean = [&](double sum, double stored, Extended sumError) {
        return Bounded{stored, Up(sumError / count + 0x1p-64L * std::fabs(sum) / count + RhoS * std::fabs(stored) + 2 * Tiny)};
    };
    const Bounded mx = mean(sums.x, state.SumX, Up(gamma * std::sqrt(count * squaresX) + absolute));
    const Bounded my = mean(sums.y, state.SumY, Up(gamma * std::sqrt(count * squaresY) + absolute));
    const Bounded mxy = mean(sums.xy, state.SumXY, Up(gamma * std::sqrt(squaresX * squaresY) + absolute));
    const Bounded mxx = mean(sums.xx, state.SumXX, Up(gamma * squaresX + absolute));
    const Bounded myy = mean(sums.yy, state.SumYY, Up(gamma * squaresY + absolute));

    // Covariance and variances, in extended as the pass forms them; Sxx and
    // Syy must be surely positive (else no slope, or rr is 0/0).
    const Bounded xy = Operation(mx.v * my.v, ProductError(mx, my));
    const Bounded xx = Operation(mx.v * mx.v, ProductError(mx, mx));
    const Bounded yy = Operation(my.v * my.v, ProductError(my, my));
    const Bounded covariance = Operation(mxy.v - xy.v, mxy.e + xy.e);
    const Bounded dx = Operation(mxx.v - xx.v, mxx.e + xx.e);
    const Bounded dy = Operation(myy.v - yy.v, myy.e + yy.e);
    if (!(dx.v - dx.e > 0) || !(dy.v - dy.e > 0)) return std::nullopt;

    Extended error = 0;
    // a = c / dx
    const Extended slope = covariance.v / dx.v;
    if (!QuotientError(covariance, dx, slope, error)) return std::nullopt;
    const Bounded a = Stored(f.a, Operation(slope, error).e);
    // b = ȳ − a·x̄
    const Bounded ax = Operation(a.v * mx.v, ProductError(a, mx));
    const Bounded b = Stored(f.b, my.e + ax.e);
    // rr = c² / (dx·dy)
    const Bounded numerator = Operation(covariance.v * covariance.v, ProductError(covariance, covariance));
    const Bounded denominator = Operation(dx.v * dy.v, ProductError(dx, dy));
    const Extended ratio = numerator.v / denominator.v;
    if (!QuotientError(numerator, denominator, ratio, error)) return std::nullopt;
    const Bounded rr = Stored(f.rr, Operation(ratio, error).e);
    // a, b and rr first: they need nothing more.
    for (const Bounded* shown : {&a, &b})
        if (!WithinOneScientificCell(shown->v, shown->e)) return std::nullopt;
    if (!WithinOneFixedCell(rr.v, rr.e)) return std::nullopt;

    // syx, sa and sb, first along the one-pass formulas: enough unless the
    // fit is close. Qx = n·mean(x²) − x̄²·n, and likewise.
    if (const auto spread = [&]() -> bool {
            const auto centred = [&](double stored, const Bounded& mean2, const Bounded& product) {
                const Bounded scaled = Operation(count * mean2.v, count * mean2.e);
                const Bounded scaledProduct = Operation(product.v * count, product.e * count);
                return Stored(stored, scaled.e + scaledProduct.e);
            };
            const Bounded qx = centred(f.Qx, mxx, xx), qy = centred(f.Qy, myy, yy), qxy = centred(f.Qxy, mxy, xy);
            // syx = √((Qy − Qxy²/Qx) / (n − 2))
            const Bounded square = Operation(qxy.v * qxy.v, ProductError(qxy, qxy));
            const Extended explained = square.v / qx.v;
            if (!QuotientError(square, qx, explained, error)) return false;
            const Bounded fitted = Operation(explained, error);
            const Bounded residual = Operation(qy.v - fitted.v, qy.e + fitted.e);
            const Extended freedom = n - 2;
            const Bounded variance = Operation(residual.v / freedom, residual.e / freedom);
            const Extended deviation = std::sqrt(variance.v);
            if (!RootError(variance, deviation, error)) return false;
            const Bounded syx = Stored(f.syx, Operation(deviation, error).e);
            // sa = syx / √Qx
            const Extended rootQx = std::sqrt(qx.v);
            if (!RootError(qx, rootQx, error)) return false;
            const Bounded spreadX = Operation(rootQx, error);
            const Extended slopeError = syx.v / spreadX.v;
            if (!QuotientError(syx, spreadX, slopeError, error)) return false;
            const Bounded sa = Stored(f.sa, Operation(slopeError, error).e);
            // sb = √mean(x²) · sa
            const Extended rootMxx = std::sqrt(mxx.v);
            if (!RootError(mxx, rootMxx, error)) return false;
            const Bounded root = Operation(rootMxx, error);
            const Bounded sb = Stored(f.sb, Operation(root.v * sa.v, ProductError(root, sa)).e);
            return WithinOneScientificCell(syx.v, syx.e) && WithinOneScientificCell(sa.v, sa.e) &&
                   WithinOneScientificCell(sb.v, sb.e);
        }();
        spread)
        return f;

    // Otherwise the one-pass syx cancels (Qy − Qxy²/Qx loses the
    // digits of a close fit), so its true value is enclosed from the norm of
    // the residuals of the line (a, b) stored, formed in a second pass. The
    // least-squares residuals r* are orthogonal to x and 1, so
    //   ||y − a·x − b||² = ||r*||² + ||(a − A)·x + (b − B)||²,
    // the last at most P² = (ea·||x|| + eb·√n)²; and the computed norm is
    // within ||δ|| of the exact one (the triangle inequality; δ the
    // residuals' rounding, each |δᵢ| ≤ U·(2|a·xᵢ| + |b| + |r̂ᵢ|) + 3·TinyFlushed).
    const Extended sumSquares = ResidualSquares(state, f.a, f.b);
    const Extended summed = Up(gamma);  // any order of n non-negative terms, their squares' rounding included
    if (!(summed < 0.5L)) return std::nullopt;
    const Extended rootN = std::sqrt(count), normX = std::sqrt(squaresX);
    // Squares and sums near the subnormal range err absolutely.
    const Extended flushed = Up(2 * count * TinyFlushed);
    const Extended normHigh = Up(std::sqrt(Up(sumSquares + flushed) / (1 - summed)));
    const Extended normLow = Down(std::sqrt(std::max<Extended>(0, Down(sumSquares - flushed)) / (1 + summed)));
    const Extended rounding = Up(U * (2 * std::fabs(a.v) * Up(normX) + std::fabs(b.v) * Up(rootN) + normHigh) +
                                 3 * Up(rootN) * TinyFlushed);
    const Extended pulled = Up(a.e * Up(normX) + b.e * Up(rootN));
    const Extended residualHigh = Up(normHigh + rounding);
    const Extended lineLow = Down(normLow - rounding);
    if (!(lineLow > pulled)) return std::nullopt;  // a perfect fit, or nearly: the exact path
    const Extended residualLow = Down(std::sqrt(Down(Down(lineLow * lineLow) - Up(pulled * pulled))));
    const Extended freedom = std::sqrt(static_cast<Extended>(n - 2));
    const Extended syxLow = Down(residualLow / Up(freedom)), syxHigh = Up(residualHigh / Down(freedom));
    // Qx = n·(mean(x²) − x̄²) within n·dx.e of n·dx.v; sa = syx/√Qx, sb = sa·√mean(x²).
    const Extended qxLow = Down(count * (dx.v - dx.e)), qxHigh = Up(count * (dx.v + dx.e));
    const Extended saLow = Down(syxLow / Up(std::sqrt(qxHigh))), saHigh = Up(syxHigh / Down(std::sqrt(qxLow)));
    if (!(mxx.v - mxx.e > 0)) return std::nullopt;
    const Extended sbLow = Down(saLow * Down(std::sqrt(mxx.v - mxx.e))), sbHigh = Up(saHigh * Up(std::sqrt(mxx.v + mxx.e)));
    // The candidate and every value the truth may take: one text.
    const auto oneText = [](double candidate, Extended low, Extended high) {
        const Extended lo = std::min<Extended>(candidate, low), hi = std::max<Extended>(candidate, high);
        return WithinOneScientificCell((lo + hi) / 2, Up((hi - lo) / 2));
    };
    if (!oneText(f.syx, syxLow, syxHigh) || !oneText(f.sa, saLow, saHigh) || !oneText(f.sb, sbLow, sbHigh))
        return std::nullopt;
    return f;
}

}  // namespace engine
