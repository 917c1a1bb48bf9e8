#include "exact_sums.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace engine {

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// A binary64 value as significand · 2^(index − 1075), |significand| < 2^53.
// The index is the exponent field, with denormals (field 0) on index 1,
// where their exponent is.
constexpr int IndexBias = 1075;
constexpr int Indices = 2047;

struct Decomposed {
    std::int64_t significand;
    int index;
};

inline Decomposed Decompose(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    std::int64_t significand = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 52) - 1));
    if (field != 0) significand |= std::int64_t{1} << 52;
    return {(bits >> 63) ? -significand : significand, field + (field == 0)};
}

// The first level: sums by exponent index, no term shifted. A significand
// sum stays below 1000·2^53 < 2^63, a product sum below 1000·2^106 < 2^116.
// They are kept all zero between fits: a fit clears what it touched.
struct FirstLevel {
    std::array<std::int64_t, Indices> x{}, y{};
    std::array<Int128, 2 * Indices> xx{}, xy{}, yy{};
};
static_assert(MaxPairs < (1 << 10), "the sums leave room for 2^10 terms");

// The second level gathers runs of first-level sums, shifted into place:
// 32 significand sums shifted by up to 31 bits stay below 2^99, 8 product
// sums shifted by up to 7 bits below 2^126.
constexpr int LinearRun = 32;
constexpr int ProductRun = 8;

// value · 2^k, shifted as an unsigned word, so that a negative value is
// scaled without undefined behaviour.
inline Int128 Scaled(Int128 value, int k) { return static_cast<Int128>(static_cast<UInt128>(value) << k); }

mpz_class ToMpz(Int128 value) {
    mpz_class high(static_cast<long>(value >> 64));
    high <<= 64;
    high += static_cast<unsigned long>(static_cast<std::uint64_t>(value));
    return high;
}

// Σ sums[k]·2^(k − lowest) for k in lowest..highest, clearing them: runs of
// them in machine words first, then the runs joined by GMP.
template <class Sum>
mpz_class Join(Sum* sums, int lowest, int highest, int run) {
    std::array<Int128, 2 * Indices / ProductRun + 2> runs;
    const int count = (highest - lowest) / run + 1;
    std::fill_n(runs.begin(), count, 0);
    for (int k = lowest; k <= highest; ++k) {
        if (sums[k] == 0) continue;
        const int position = k - lowest;
        runs[static_cast<std::size_t>(position / run)] += Scaled(sums[k], position % run);
        sums[k] = 0;
    }
    mpz_class total;
    int previous = -1;
    for (int r = count - 1; r >= 0; --r) {
        if (runs[static_cast<std::size_t>(r)] == 0) continue;
        if (previous >= 0) total <<= static_cast<mp_bitcnt_t>(run * (previous - r));
        total += ToMpz(runs[static_cast<std::size_t>(r)]);
        previous = r;
    }
    if (previous > 0) total <<= static_cast<mp_bitcnt_t>(run * previous);
    return total;
}

}  // namespace

ExactSums SumExactly(const RegressionState& state) {
    thread_local FirstLevel level;
    int xLow = Indices, xHigh = 0, yLow = Indices, yHigh = 0;
    for (int i = 1; i <= state.PairCount; ++i) {
        const Decomposed x = Decompose(state.XData[i]), y = Decompose(state.YData[i]);
        // A zero adds nothing, wherever it lands; it only must not widen the
        // range that is joined.
        if (x.significand != 0) {
            xLow = std::min(xLow, x.index);
            xHigh = std::max(xHigh, x.index);
        }
        if (y.significand != 0) {
            yLow = std::min(yLow, y.index);
            yHigh = std::max(yHigh, y.index);
        }
        level.x[static_cast<std::size_t>(x.index)] += x.significand;
        level.y[static_cast<std::size_t>(y.index)] += y.significand;
        level.xx[static_cast<std::size_t>(2 * x.index)] += static_cast<Int128>(x.significand) * x.significand;
        level.xy[static_cast<std::size_t>(x.index + y.index)] += static_cast<Int128>(x.significand) * y.significand;
        level.yy[static_cast<std::size_t>(2 * y.index)] += static_cast<Int128>(y.significand) * y.significand;
    }
    // Zeros landed on index 1 and its sums (all still zero): an all-zero
    // column joins that one place.
    if (xLow > xHigh) xLow = xHigh = 1;
    if (yLow > yHigh) yLow = yHigh = 1;

    ExactSums sums;
    sums.xUnit = xLow - IndexBias;
    sums.yUnit = yLow - IndexBias;
    sums.x = Join(level.x.data(), xLow, xHigh, LinearRun);
    sums.y = Join(level.y.data(), yLow, yHigh, LinearRun);
    sums.xx = Join(level.xx.data(), 2 * xLow, 2 * xHigh, ProductRun);
    sums.xy = Join(level.xy.data(), xLow + yLow, xHigh + yHigh, ProductRun);
    sums.yy = Join(level.yy.data(), 2 * yLow, 2 * yHigh, ProductRun);
    return sums;
}

mpz_class InUnits(double value, long unit) {
    const Decomposed d = Decompose(value);
    mpz_class units(static_cast<long>(d.significand));
    if (d.significand != 0) units <<= static_cast<mp_bitcnt_t>(d.index - IndexBias - unit);
    return units;
}

ExactMoments MomentsOf(const RegressionState& state) {
    ExactMoments m;
    m.n = state.PairCount;
    m.sums = SumExactly(state);
    const ExactSums& s = m.sums;
    const mpz_class n = m.n;
    m.X = n * s.xx - s.x * s.x;
    m.Y = n * s.yy - s.y * s.y;
    m.Z = n * s.xy - s.x * s.y;
    m.D = m.X * m.Y - m.Z * m.Z;
    return m;
}

}  // namespace engine
