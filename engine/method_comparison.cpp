/*
 * Turns a set of measured pairs into result rows in four stages: Deming's line, Passing–Bablok's
 * line with its Cusum test, and Bland–Altman's differences. Sums and ratios are kept as exact
 * integers or rationals, and rounding to Real comes late. The pairwise slopes are ranked by their
 * binary64 quotients first; each result is carried as an enclosure, and exact rationals are
 * computed where the enclosure's two ends would print differently. The slope object keeps its
 * partial ordering between rank queries, so the median and both interval ends share that work. The
 * rows are appended in the order they are computed.
 */
#include "method_comparison.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "exact_decimal.h"
#include "exact_sums.h"
#include "number_text.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

namespace {

// "95 %", "97,5 %": the offered levels have at most one decimal in percent.
std::string PercentOf(double level) {
    // Rounding to whole tenths of a percent absorbs the binary error of the level: 0.975 gives
    // 975, so 97 and a remainder of 5, while 0.95 gives 950 and no decimal is written.
    const long tenths = std::lround(level * 1000);
    std::string name = std::to_string(tenths / 10);
    if (tenths % 10) name += DecimalSeparator() + std::to_string(tenths % 10);
    return name + " %";
}

// The standard normal's p-quantile, kept: every update asks for the same.
Real NormalQuantile(const Distributions& distribution, const Real& p) {
    // The key is p rounded to binary64, while the quantile itself is computed from p at the full
    // working precision.
    return KeptFor(static_cast<double>(p), [&] {
        Real z;
        distribution.normalQuantile(z.backend().data(), p.backend().data());
        return z;
    });
}

// ---- Deming -------------------------------------------------------------

Real TimesPower(const mpz_class& value, long exponent) {
    // The scaling by a power of two only shifts the exponent, so the one rounding is that of the
    // integer's conversion.
    Real r = ToReal(value);
    return ldexp(r, static_cast<int>(exponent));
}

// Deming's slope and intercept from n·Sxx, n·Syy, n·Sxy (any common factor
// cancels) and the means; the branch keeps the square root from cancelling.
struct DemingLine {
    // Stays false where the covariance is zero; a and b carry a result only when it is true.
    bool defined = false;
    Real a, b;
};

// Scaling sxx, syy and sxy by the same count scales u and root alike, so the quotient is unchanged
// and sums of n or n − 1 pairs need no division first.
DemingLine DemingOf(const Real& lambda, const Real& sxx, const Real& syy, const Real& sxy, const Real& meanX,
                    const Real& meanY) {
    DemingLine line;
    // The caller's value comes from an exact integer, so this test for zero is not blurred by
    // rounding; both quotients below would lose their meaning at zero.
    if (sxy == 0) return line;
    const Real u = lambda * syy - sxx;
    const Real root = sqrt(u * u + 4 * lambda * sxy * sxy);
    // Both forms are the same number, since (root + u)(root − u) = 4·λ·sxy²; the sign of u picks
    // the one that adds two terms of like sign. With λ = 1, sxx = 1, syy = 4, sxy = 2: u = 3, root
    // = 5, a = 8/4 = 2. With sxx and syy exchanged, u = −3 and a = 4/8 = 0.5.
    line.a = u >= 0 ? Real((u + root) / (2 * lambda * sxy)) : Real(2 * sxy / (root - u));
    line.b = meanY - line.a * meanX;
    line.defined = true;
    return line;
}

// ---- Passing–Bablok -----------------------------------------------------

constexpr double Unit = 0x1p-53;

// A pairwise slope: its binary64 quotient of the binary64 differences,
// within 4u·|s̃| of the exact one (three roundings, each within u; the data
// are kept where no difference or quotient leaves the normal range), and
// the pair it comes from for the exact comparison.
struct Slope {
    double approx;
    // The 1-based indices of the pair, i < j, into XData and YData.
    int i, j;
};

// The two x must differ, as the denominator is their exact difference; callers keep pairs with
// equal x, stored as infinite slopes, away from here.
mpq_class ExactSlope(const RegressionState& s, const Slope& slope) {
    return (ExactValue(s.YData[slope.j]) - ExactValue(s.YData[slope.i])) /
           (ExactValue(s.XData[slope.j]) - ExactValue(s.XData[slope.i]));
}

// An infinite slope passes unchanged, because subtracting its own infinite margin would give NaN.
// The margin uses the absolute value so that a negative slope is widened outwards too.
Real Low(double v) { return std::isinf(v) ? Real(v) : Real(v) - Real(4 * Unit) * abs(Real(v)); }
Real High(double v) { return std::isinf(v) ? Real(v) : Real(v) + Real(4 * Unit) * abs(Real(v)); }

// An enclosure of an exact value, or the value itself where known.
struct Enclosure {
    // The value lies in [lo; hi]. Where exact is set, both ends are its rounding to Real and the
    // rational is what further exact steps use.
    Real lo, hi;
    std::optional<mpq_class> exact;
    bool infinite = false;
};

// Holds the slopes of all usable pairs and answers rank queries on them. Queries reorder slopes_,
// which is why the count below −1 is taken once in the constructor and each slope carries its own
// pair of indices.
class PairwiseSlopes {
public:
    explicit PairwiseSlopes(const RegressionState& state) : state_(state), n_(state.PairCount) {
        // With every nonzero value between 2^−300 and 2^300, a nonzero difference is at least
        // 2^−352 and at most 2^301, so a nonzero quotient stays within 2^−653 and 2^653, inside
        // the normal range. Data outside these limits turn the filter off, and the comparisons of
        // finite slopes go to exact rationals.
        bool normal = true;
        for (int i = 1; i <= n_; ++i)
            for (double v : {state.XData[i], state.YData[i]})
                if (v != 0 && (std::fabs(v) < 0x1p-300 || std::fabs(v) > 0x1p300)) normal = false;
        filtered_ = normal;
        // The product is formed in size_t because n·(n − 1) can exceed int long before memory runs
        // out. It is an upper bound, as some pairs are left out below.
        slopes_.reserve(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_ - 1) / 2);
        for (int i = 1; i <= n_; ++i)
            for (int j = i + 1; j <= n_; ++j) {
                const double dx = state.XData[j] - state.XData[i], dy = state.YData[j] - state.YData[i];
                // Equal x would divide by zero; the sign of the y difference decides whether the
                // slope sorts before or after every finite one.
                if (state.XData[i] == state.XData[j]) {
                    if (state.YData[i] == state.YData[j]) continue;  // one point twice
                    slopes_.push_back({dy > 0 ? HUGE_VAL : -HUGE_VAL, i, j});
                    continue;
                }
                const double s = dy / dx;
                // Exactly −1 is left out; decided exactly where it is close.
                if (!filtered_ || std::fabs(s + 1) <= 8 * Unit) {
                    // An exact slope of −1 has a quotient within about 4u of −1, so the window of
                    // 8u cannot miss one; a slope merely close to −1 is kept.
                    if (ExactSlope(state, {s, i, j}) == -1) continue;
                }
                slopes_.push_back({s, i, j});
            }
        // s̃ + 4u·|s̃| < −1 holds for every s̃ < −(1 + 2^−50), s̃ − 4u·|s̃| > −1
        // for every s̃ > −(1 − 2^−50): only those between are decided exactly.
        constexpr double SurelyBelow = -(1 + 0x1p-50), SurelyNot = -(1 - 0x1p-50);
        // This count is the shift K of the median's rank. Infinite slopes are decided by sign
        // alone, so −∞ counts as below −1.
        for (const Slope& s : slopes_) {
            if (std::isinf(s.approx) || (filtered_ && (s.approx < SurelyBelow || s.approx > SurelyNot)))
                below_ += s.approx < -1;
            else
                below_ += ExactSlope(state_, s) < -1;
        }
    }

    // The number N of slopes kept, which excludes coincident points and slopes of exactly −1, so
    // it can be less than n·(n − 1)/2.
    int Count() const { return static_cast<int>(slopes_.size()); }
    int BelowMinusOne() const { return below_; }

    // The r-th smallest (1-based) of the exact slopes, enclosed.
    Enclosure Rank(int r) {
        // r must lie in 1 … Count(); the callers check this before asking.
        const double v = Approximate(r);
        Enclosure e;
        if (std::isinf(v)) {
            e.lo = e.hi = Real(v);
            e.infinite = true;
            return e;
        }
        if (filtered_) {
            // At least r exact values are ≤ High(v) and at least N − r + 1
            // are ≥ Low(v) (both bounds grow with s̃): the r-th lies between.
            e.lo = Low(v);
            e.hi = High(v);
            return e;
        }
        // Without the error bound the quotients give no enclosure, so the rank is settled by
        // rationals at once.
        return ExactRank(r);
    }

    // The r-th smallest exactly: the slopes whose enclosure can reach the
    // filter's bounds, sorted exactly, after those surely below.
    Enclosure ExactRank(int r) {
        // The binary64 rank serves as a pivot here: a slope whose enclosure does not meet that of
        // v is on a known side and needs no rational arithmetic.
        const double v = Approximate(r);
        std::vector<mpq_class> candidates;
        int surelyBelow = 0;
        for (const Slope& s : slopes_) {
            // With the filter on and v finite, slopes surely below are counted and those surely
            // above dropped. Otherwise each finite slope becomes a candidate, while −∞ counts as
            // below and +∞ is passed over.
            if (filtered_ && !std::isinf(v) && !std::isinf(s.approx)) {
                if (High(s.approx) < Low(v)) {
                    ++surelyBelow;
                    continue;
                }
                if (Low(s.approx) > High(v)) continue;
            } else if (std::isinf(s.approx)) {
                if (s.approx < 0) ++surelyBelow;
                continue;
            }
            candidates.push_back(ExactSlope(state_, s));
        }
        std::sort(candidates.begin(), candidates.end());
        Enclosure e;
        // The slopes already counted take the first ranks: for r = 5 with 3 surely below, the
        // answer is candidate 1 (0-based), the second smallest. A negative index means the rank
        // falls among the −∞, one past the end that it falls among the +∞.
        const int at = r - surelyBelow - 1;
        if (at < 0 || at >= static_cast<int>(candidates.size())) {
            // Only infinite slopes remain at the rank.
            e.lo = e.hi = Real(v);
            e.infinite = true;
            return e;
        }
        e.exact = candidates[static_cast<std::size_t>(at)];
        e.lo = e.hi = ToReal(*e.exact);
        return e;
    }

private:
    // The r-th smallest binary64 slope. Each rank found stays in its place,
    // all below it before and all above after, so that a later rank is
    // sought only between the ranks around it.
    double Approximate(int r) {
        // Positions in placed_ split slopes_ into blocks that are ordered against each other but
        // not inside. With position 4 placed among 10 slopes, a query for position 6 partitions 5
        // … 9 only. The order is that of the rounded quotients, which may differ from the exact
        // one among close slopes.
        const std::size_t at = static_cast<std::size_t>(r - 1);
        const auto placed = placed_.lower_bound(at);
        if (placed == placed_.end() || *placed != at) {
            const std::size_t from = placed == placed_.begin() ? 0 : *std::prev(placed) + 1;
            const std::size_t to = placed == placed_.end() ? slopes_.size() : *placed;
            std::nth_element(slopes_.begin() + static_cast<std::ptrdiff_t>(from),
                             slopes_.begin() + static_cast<std::ptrdiff_t>(at),
                             slopes_.begin() + static_cast<std::ptrdiff_t>(to),
                             [](const Slope& a, const Slope& b) { return a.approx < b.approx; });
            placed_.insert(at);
        }
        return slopes_[at].approx;
    }

    // A reference, so the state must outlive this object; exact slopes are read from it on demand.
    const RegressionState& state_;
    int n_;
    // Whether the 4u error bound holds for the data; it decides between enclosures and rationals
    // in every comparison of finite slopes.
    bool filtered_ = true;
    std::vector<Slope> slopes_;
    std::set<std::size_t> placed_;
    int below_ = 0;
};

// Halving the sums of matching ends keeps the mean enclosed. The exact value survives only if both
// sides have one, so an exact median of an even count needs both middle ranks exact.
Enclosure Mean(const Enclosure& a, const Enclosure& b) {
    Enclosure e;
    e.infinite = a.infinite || b.infinite;
    e.lo = (a.lo + b.lo) / 2;
    e.hi = (a.hi + b.hi) / 2;
    if (a.exact && b.exact) e.exact = (*a.exact + *b.exact) / 2;
    return e;
}

// The median of values given by their enclosures: the median of the lower
// ends and of the upper ends enclose it (a median grows with each value).
Enclosure MedianOf(std::vector<Real> lows, std::vector<Real> highs) {
    // For an even count the first partition leaves the smaller half before m, and the second finds
    // the largest of that half. {4, 1, 3, 2} has m = 2: upper = 3, then v[1] = 2, giving 2.5. The
    // vector must not be empty.
    const auto median = [](std::vector<Real>& v) {
        const std::size_t m = v.size() / 2;
        std::nth_element(v.begin(), v.begin() + m, v.end());
        if (v.size() % 2) return v[m];
        const Real upper = v[m];
        std::nth_element(v.begin(), v.begin() + (m - 1), v.end());
        return Real((v[m - 1] + upper) / 2);
    };
    Enclosure e;
    e.lo = median(lows);
    e.hi = median(highs);
    return e;
}

mpq_class ExactMedian(std::vector<mpq_class> values) {
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

// The intercept's median of y − a·x for an enclosed a.
Enclosure InterceptFor(const RegressionState& s, const Enclosure& a) {
    const int n = s.PairCount;
    // An exact slope gives an exact intercept, with no widening needed.
    if (a.exact) {
        std::vector<mpq_class> values;
        for (int i = 1; i <= n; ++i) values.push_back(ExactValue(s.YData[i]) - *a.exact * ExactValue(s.XData[i]));
        Enclosure e;
        e.exact = ExactMedian(std::move(values));
        e.lo = e.hi = ToReal(*e.exact);
        return e;
    }
    std::vector<Real> lows, highs;
    const Real slack = ldexp(Real(1), -250);  // beyond the working precision's two roundings
    for (int i = 1; i <= n; ++i) {
        const Real x(s.XData[i]), y(s.YData[i]);
        // y − a·x is linear in a, so its extremes over the enclosure are at the two ends; which is
        // smaller depends on the sign of x. For a in [1; 2], x = −3, y = 0 the values are 6 and 3,
        // and the swap puts 3 first.
        Real one = y - a.hi * x, other = y - a.lo * x;
        if (one > other) std::swap(one, other);
        // Rounding errors scale with the terms, not with their difference, so the margin is taken
        // from the magnitudes and still suffices when y and a·x nearly cancel.
        const Real widen = slack * (abs(y) + abs(a.hi * x) + abs(a.lo * x));
        lows.push_back(one - widen);
        highs.push_back(other + widen);
    }
    return MedianOf(std::move(lows), std::move(highs));
}

// The text of an enclosed value where every value inside reads the same;
// otherwise nothing, and the caller computes it exactly.
std::optional<std::string> TextOf(const Enclosure& e) {
    // Rounding to text keeps order, so equal texts at both ends settle every value between them.
    const std::string lo = Text(e.lo);
    if (e.exact || lo == Text(e.hi)) return lo;
    return std::nullopt;
}

// Whether [lo; hi] holds v, on the enclosures; a value that cannot be told
// from an end counts as held, as a closed interval holds its ends.
bool Holds(const Enclosure& lo, const Enclosure& hi, const Real& v) { return lo.lo <= v && v <= hi.hi; }

// An interval that holds its reference value, 1 for the slope or 0 for the intercept, shows no
// difference of that kind.
std::string Verdict(bool slopeHoldsOne, bool interceptHoldsZero) {
    if (slopeHoldsOne && interceptHoldsZero) return "kein systematischer Unterschied nachweisbar";
    if (slopeHoldsOne) return "konstanter Unterschied: b ≠ 0";
    if (interceptHoldsZero) return "proportionaler Unterschied: a ≠ 1";
    return "konstanter und proportionaler Unterschied: b ≠ 0, a ≠ 1";
}

}  // namespace

// The stages append to one list of rows, and an exception from a late stage, such as a ratio at x
// = 0, discards the rows gathered before it.
MethodComparison CompareMethods(const Distributions& distribution, const RegressionState& state,
                                const MethodComparisonSettings& settings) {
    const int n = state.PairCount;
    // The error texts first: one that is no number stops before any figure.
    std::optional<mpq_class> errorX, errorY;
    if (!settings.errorX.empty()) errorX = ParseNumberExactly(settings.errorX).exact.Value();
    if (!settings.errorY.empty()) errorY = ParseNumberExactly(settings.errorY).exact.Value();
    if (errorX.has_value() != errorY.has_value())
        throw Exception("Für Deming beide Fehler angeben (Methode 1 und Methode 2) oder keinen.");
    // Both values exist once the check above has passed, so reading errorY under errorX's test is
    // valid. The comparison is on the exact rationals, so a tiny positive error is accepted.
    if (errorX && (*errorX <= 0 || *errorY <= 0))
        throw Exception("Die Fehler der Methoden müssen größer als 0 sein.");

    const WorkingPrecision precision;
    MethodComparison result;
    std::vector<CalibrationRow>& rows = result.rows;
    const std::string level = PercentOf(settings.level);
    // n − 2 degrees of freedom for a line with two coefficients; the caller's minimum of 3 pairs
    // leaves at least one.
    const Real t = TQuantile(distribution, n - 2, settings.level);

    // Deming, from the exact sums in their integer units (x = X·2^ux), so
    // that the jackknife's leave-one-out sums are exact integers too.
    const ExactSums sums = SumExactly(state);
    // The sums count units: x sums in 2^ux, squares in 2^(2·ux), products in 2^(ux + uy). The
    // exponents passed to TimesPower must match, or λ would weigh quantities on different scales.
    const long ux = sums.xUnit, uy = sums.yUnit;
    const mpz_class &sx = sums.x, &sy = sums.y, &sxx = sums.xx, &syy = sums.yy, &sxy = sums.xy;
    // λ = σ²_x / σ²_y; from coefficients of variation, at the means.
    mpq_class lambda = 1;
    const Real meanXReal = TimesPower(sx, ux) / n, meanYReal = TimesPower(sy, uy) / n;
    Real lambdaReal = 1;
    if (errorX) {
        lambda = (*errorX * *errorX) / (*errorY * *errorY);
        lambdaReal = ToReal(lambda);
        // A coefficient of variation is a deviation relative to the mean, so the ratio of
        // variances gains (x̄/ȳ)². Equal coefficients at means 10 and 20 give λ = 100/400 = 0.25.
        // The full data's λ is used in each jackknife fit as well.
        if (settings.errors == ErrorForm::CoefficientOfVariation) lambdaReal *= (meanXReal * meanXReal) / (meanYReal * meanYReal);
    }
    // count·Σuv − Σu·Σv: count times the centred sum, exactly.
    const auto centred = [](const mpz_class& suv, const mpz_class& su, const mpz_class& sv, int count) {
        // For 1, 2, 3 this is 3·14 − 6·6 = 6, three times the centred sum 2, with no division that
        // would leave the integers.
        return mpz_class(count * suv - su * sv);
    };
    const auto demingWithout = [&](int left) {  // left: 0-based pair left out, or −1
        const int count = left < 0 ? n : n - 1;
        // Copies, so that each call starts from the full sums; removing one pair takes a few
        // integer operations instead of a new summation, and no rounding builds up over the calls.
        mpz_class ax = sx, ay = sy, axx = sxx, ayy = syy, axy = sxy;
        if (left >= 0) {
            const mpz_class u = InUnits(state.XData[left + 1], ux), v = InUnits(state.YData[left + 1], uy);
            ax -= u;
            ay -= v;
            axx -= u * u;
            ayy -= v * v;
            axy -= u * v;
        }
        return DemingOf(lambdaReal, TimesPower(centred(axx, ax, ax, count), 2 * ux),
                        TimesPower(centred(ayy, ay, ay, count), 2 * uy), TimesPower(centred(axy, ax, ay, count), ux + uy),
                        TimesPower(ax, ux) / count, TimesPower(ay, uy) / count);
    };
    const DemingLine deming = demingWithout(-1);
    rows.push_back({"Deming: λ = σ²_x / σ²_y", Text(lambdaReal)});
    if (!deming.defined) {
        for (const char* name : {"Deming: Steigung a", "Deming: Achsenabschnitt b"})
            rows.push_back({name, "nicht bestimmbar: x und y sind unkorreliert"});
    } else {
        // The standard errors need all n leave-one-out lines; a single undefined one withholds the
        // errors and intervals, while the estimates themselves are still reported.
        std::vector<DemingLine> leftOut;
        bool allDefined = true;
        for (int i = 0; i < n; ++i) {
            leftOut.push_back(demingWithout(i));
            allDefined = allDefined && leftOut.back().defined;
        }
        result.deming = {true, static_cast<double>(deming.a), static_cast<double>(deming.b)};
        rows.push_back({"Deming: Steigung a", Text(deming.a)});
        rows.push_back({"Deming: Achsenabschnitt b", Text(deming.b)});
        if (!allDefined) {
            rows.push_back({"Deming: Standardfehler (Jackknife)",
                            "nicht bestimmbar: ohne ein Paar sind x und y unkorreliert"});
        } else {
            Real meanA = 0, meanB = 0;
            for (const DemingLine& line : leftOut) {
                meanA += line.a;
                meanB += line.b;
            }
            meanA /= n;
            meanB /= n;
            Real squaresA = 0, squaresB = 0;
            for (const DemingLine& line : leftOut) {
                squaresA += (line.a - meanA) * (line.a - meanA);
                squaresB += (line.b - meanB) * (line.b - meanB);
            }
            // The jackknife error is √((n − 1)/n · Σ(aᵢ − ā)²), centred on the mean of the
            // leave-one-out values, not on the full fit. Three slopes 1, 2, 3 give √(2·2/3) ≈
            // 1.155.
            const Real seA = sqrt(squaresA * (n - 1) / n), seB = sqrt(squaresB * (n - 1) / n);
            rows.push_back({"Deming: Standardfehler a (Jackknife)", Text(seA)});
            rows.push_back({"Deming: Standardfehler b (Jackknife)", Text(seB)});
            // The label names the one-sided probability of the two-sided level: 0.95 becomes 97.5
            // percent.
            rows.push_back({"t(" + std::to_string(n - 2) + "; " + PercentOf(1 - (1 - settings.level) / 2) + ")", Text(t)});
            const Real aLow = deming.a - t * seA, aHigh = deming.a + t * seA;
            const Real bLow = deming.b - t * seB, bHigh = deming.b + t * seB;
            rows.push_back({"Deming: a, " + level + "-Konfidenzintervall", Ends(aLow, aHigh)});
            rows.push_back({"Deming: b, " + level + "-Konfidenzintervall", Ends(bLow, bHigh)});
            rows.push_back({"Deming: Ergebnis", Verdict(aLow <= 1 && 1 <= aHigh, bLow <= 0 && 0 <= bHigh)});
        }
    }

    // Passing–Bablok.
    if (centred(sxy, sx, sy, n) <= 0)
        rows.push_back({"Passing–Bablok: Hinweis",
                        "Die Methode setzt eine positive Korrelation voraus; x und y sind nicht positiv korreliert."});
    PairwiseSlopes slopes(state);
    const int N = slopes.Count(), K = slopes.BelowMinusOne();
    // K shifts the rank of the ordinary median: N = 9, K = 1 reads rank 6, and N = 10, K = 2
    // averages ranks 7 and 8. The rank function is a parameter so that the enclosed and the exact
    // pass use the same formula.
    const auto shiftedMedian = [&](auto rank) {
        return N % 2 ? rank((N + 1) / 2 + K) : Mean(rank(N / 2 + K), rank(N / 2 + 1 + K));
    };
    const std::string ruleName = settings.rule == RankRule::Paper1983 ? "Regel von 1983" : "Regel CLSI EP09 / mcr";
    // Tests the highest rank the median would read before any query is made: N = 10 with K = 5
    // would ask for rank 11. N is 0 when no usable slope remains.
    if (N == 0 || (N % 2 ? (N + 1) / 2 + K : N / 2 + 1 + K) > N) {
        rows.push_back({"Passing–Bablok: Steigung a",
                        "nicht bestimmbar: die meisten Steigungen liegen unter −1 (negative Korrelation)"});
    } else {
        Enclosure a = shiftedMedian([&](int r) { return slopes.Rank(r); });
        Enclosure b = InterceptFor(state, a);
        std::optional<std::string> aText = TextOf(a), bText = TextOf(b);
        // The exact pass replaces a and b together, since b depends on a. Afterwards both have
        // exact values and therefore texts, which the dereferences below rely on.
        if (!a.infinite && (!aText || !bText)) {
            a = shiftedMedian([&](int r) { return slopes.ExactRank(r); });
            b = InterceptFor(state, a);
            aText = TextOf(a);
            bText = TextOf(b);
        }
        if (a.infinite) {
            rows.push_back({"Passing–Bablok: Steigung a", "nicht bestimmbar: die Steigung ist unendlich (gleiche x)"});
        } else {
            result.passingBablok = {true, static_cast<double>((a.lo + a.hi) / 2), static_cast<double>((b.lo + b.hi) / 2)};
            rows.push_back({"Passing–Bablok: Steigung a", *aText});
            rows.push_back({"Passing–Bablok: Achsenabschnitt b", *bText});
            // The ranks of the interval: C = z(1 − α/2)·√(n(n − 1)(2n + 5)/18).
            const Real z = NormalQuantile(distribution, 1 - (1 - Real(std::lround(settings.level * 1000)) / 1000) / 2);
            const Real C = z * sqrt(Real(n) * (n - 1) * (2 * n + 5) / 18);
            // For n = 10 with all N = 45 slopes at 95 percent: C ≈ 1.96·√125 ≈ 21.91, (45 −
            // 21.91)/2 ≈ 11.54 rounds to 12, so the ranks are 12 and 34, or 13 and 33 under the
            // Clsi rule. K is added when the slopes are read.
            const long m1 = static_cast<long>(round((N - C) / 2)) + (settings.rule == RankRule::Clsi ? 1 : 0);
            const long m2 = N - static_cast<long>(round((N - C) / 2)) + 1 - (settings.rule == RankRule::Clsi ? 1 : 0);
            const std::string aName = "Passing–Bablok: a, " + level + "-Konfidenzintervall (" + ruleName + ")";
            const std::string bName = "Passing–Bablok: b, " + level + "-Konfidenzintervall (" + ruleName + ")";
            // Few pairs make C exceed N: n = 3 with N = 3 gives C ≈ 3.75 and a rounded rank of 0
            // by the 1983 rule, which does not exist. A large K can push the upper rank past N.
            if (m1 < 1 || m1 + K < 1 || m2 + K > N || m1 > m2) {
                rows.push_back({aName, "nicht bestimmbar: zu wenige Paare für das Intervall"});
                rows.push_back({bName, "nicht bestimmbar: zu wenige Paare für das Intervall"});
            } else {
                Enclosure low = slopes.Rank(static_cast<int>(m1 + K)), high = slopes.Rank(static_cast<int>(m2 + K));
                // For positive x, y − a·x falls as a grows, so the upper slope yields the lower
                // intercept and the lower slope the upper one.
                Enclosure bLow = InterceptFor(state, high), bHigh = InterceptFor(state, low);
                // Slope and intercept are refined as a pair, even if one text alone was unsettled,
                // so the printed intercept belongs to the printed slope. An infinite slope has no
                // rational to refine to.
                const auto exactIfNeeded = [&](Enclosure& slope, long rank, Enclosure& intercept) {
                    if (!slope.infinite && (!TextOf(slope) || !TextOf(intercept))) {
                        slope = slopes.ExactRank(static_cast<int>(rank));
                        intercept = InterceptFor(state, slope);
                    }
                };
                exactIfNeeded(low, m1 + K, bHigh);
                exactIfNeeded(high, m2 + K, bLow);
                const auto ends = [](const Enclosure& lo, const Enclosure& hi) {
                    if (lo.infinite || hi.infinite) return std::string("unbeschränkt: gleiche x am Rand des Intervalls");
                    return "[" + *TextOf(lo) + "; " + *TextOf(hi) + "]";
                };
                rows.push_back({aName, ends(low, high)});
                rows.push_back({bName, ends(bLow, bHigh)});
                rows.push_back({"Passing–Bablok: Ergebnis",
                                Verdict(!low.infinite && !high.infinite && Holds(low, high, Real(1)),
                                        Holds(bLow, bHigh, Real(0)))});
            }
            // Cusum test: each point scored by its side of the line, in the
            // order of its projection onto the line.
            const Real slack = (a.hi - a.lo) + (b.hi - b.lo);
            std::vector<std::pair<double, int>> order;  // projection, side
            int above = 0, below = 0;
            const Real midA = (a.lo + a.hi) / 2, midB = (b.lo + b.hi) / 2;
            for (int i = 1; i <= n; ++i) {
                const Real x(state.XData[i]), y(state.YData[i]);
                const Real residual = y - midB - midA * x;
                // The first term covers the width of the enclosures of a and b, the second the
                // rounding, which remains when both are exact. With odd n the median intercept
                // passes through a point, whose residual must score 0 and not pick up a side from
                // rounding.
                const Real tolerance = slack * (1 + abs(x)) + ldexp(Real(1), -250) * (abs(y) + abs(midA * x) + abs(midB));
                const int side = residual > tolerance ? 1 : residual < -tolerance ? -1 : 0;
                above += side > 0;
                below += side < 0;
                // The projection is reduced to binary64 because it serves as a sort key alone; the
                // side was decided at the working precision.
                order.emplace_back(static_cast<double>((y + x / midA - midB) / sqrt(1 + 1 / (midA * midA))), side);
            }
            // Points with equal projections keep their order in the data, so the running sum is
            // reproducible.
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& l, const auto& r) { return l.first < r.first; });
            // Both counts are divisors in the scores below, so a one-sided set of points is
            // reported without a cusum.
            if (above == 0 || below == 0) {
                rows.push_back({"Cusum-Test: Ergebnis", "linear: alle Punkte auf einer Seite der Geraden oder auf ihr"});
            } else {
                // The scores balance: 2 points above and 8 below score +2 and −0.5, so the full
                // sum is 4 − 4 = 0, and the largest excursion on the way measures how the sides
                // cluster. Points on the line add nothing.
                const Real up = sqrt(Real(below) / above), down = sqrt(Real(above) / below);
                Real sum = 0, largest = 0;
                for (const auto& [projection, side] : order) {
                    sum += side > 0 ? up : side < 0 ? -down : Real(0);
                    largest = max(largest, abs(sum));
                }
                // With 8 points below, the limit is 1.36·√9 = 4.08. The factor is a quotient of
                // integers so that it does not carry the binary64 error of a literal.
                const Real critical = Real(136) / 100 * sqrt(Real(below + 1));
                rows.push_back({"Cusum-Test: max |cusum|", Text(largest)});
                rows.push_back({"Cusum-Test: kritischer Wert 1,36·√(L + 1)", Text(critical)});
                rows.push_back({"Cusum-Test: Ergebnis",
                                largest <= critical ? "linear (5 %)" : "nicht linear: Abweichung von der Linearität (5 %)"});
            }
        }
    }

    // Bland–Altman.
    std::vector<mpq_class> differences;
    const char* scaleName = settings.scale == DifferenceScale::Difference ? "y − x"
                            : settings.scale == DifferenceScale::Ratio   ? "y / x"
                                                                         : "100·(y − x)/Mittel";
    for (int i = 1; i <= n; ++i) {
        const mpq_class x = ExactValue(state.XData[i]), y = ExactValue(state.YData[i]);
        mpq_class d;
        if (settings.scale == DifferenceScale::Difference) {
            d = y - x;
        } else if (settings.scale == DifferenceScale::Ratio) {
            // The zero test is on the exact rational; the index in the message is the 1-based pair
            // number.
            if (x == 0) throw Exception("Das Verhältnis y / x ist für Paar " + std::to_string(i) + " mit x = 0 nicht bestimmt.");
            d = y / x;
        } else {
            if (x + y == 0)
                throw Exception("Die prozentuale Differenz ist für Paar " + std::to_string(i) + " mit x + y = 0 nicht bestimmt.");
            // Dividing by the mean (x + y)/2 and multiplying by 100 gives the factor 200: x = 9, y
            // = 11 yields 200·2/20 = 20.
            d = 200 * (y - x) / (x + y);
        }
        differences.push_back(d);
        result.differences.emplace_back((state.XData[i] + state.YData[i]) / 2, d.get_d());
    }
    mpq_class total = 0;
    for (const mpq_class& d : differences) total += d;
    const mpq_class bias = total / n;
    mpq_class squares = 0;
    for (const mpq_class& d : differences) squares += (d - bias) * (d - bias);
    // Mean and squares stay rational up to here, so nothing cancels before the root. Differences
    // 1, 2, 3 give bias 2, squares 2 and s = √(2/2) = 1.
    const Real biasReal = ToReal(bias), s = sqrt(ToReal(squares / (n - 1)));
    // One estimated mean leaves n − 1 degrees of freedom, so Deming's t above cannot be reused.
    const Real tBias = TQuantile(distribution, n - 1, settings.level);
    Real factor = 2;
    std::string factorText = "2";
    if (settings.factor == AgreementFactor::OneNinetySix) {
        factor = Real(196) / 100;
        factorText = "1" + DecimalSeparator() + "96";
    } else if (settings.factor == AgreementFactor::Quantile) {
        // This is the two-sided 95 percent factor, whatever settings.level says; the level governs
        // the confidence intervals around the bias and the limits.
        factor = NormalQuantile(distribution, Real(39) / 40);
        factorText = "z(0" + DecimalSeparator() + "975) = " + Text(factor);
    }
    const Real lower = biasReal - factor * s, upper = biasReal + factor * s;
    // The half-width for the limits is √3 times that for the bias: with n = 12, √(3/12) makes it
    // 0.5·t·s, against about 0.29·t·s.
    const Real biasHalf = tBias * s / sqrt(Real(n)), limitHalf = tBias * s * sqrt(Real(3) / n);
    result.hasLimits = true;
    result.bias = static_cast<double>(biasReal);
    result.lower = static_cast<double>(lower);
    result.upper = static_cast<double>(upper);
    const std::string ba = std::string("Bland–Altman (") + scaleName + "): ";
    rows.push_back({ba + "Bias", Text(biasReal)});
    rows.push_back({ba + "Bias, " + level + "-Konfidenzintervall", Ends(biasReal - biasHalf, biasReal + biasHalf)});
    rows.push_back({ba + "Standardabweichung s", Text(s)});
    rows.push_back({ba + "Faktor der Grenzen", factorText});
    rows.push_back({ba + "untere Übereinstimmungsgrenze", Text(lower)});
    rows.push_back({ba + "obere Übereinstimmungsgrenze", Text(upper)});
    rows.push_back({ba + "untere Grenze, " + level + "-Konfidenzintervall", Ends(lower - limitHalf, lower + limitHalf)});
    rows.push_back({ba + "obere Grenze, " + level + "-Konfidenzintervall", Ends(upper - limitHalf, upper + limitHalf)});
    return result;
}

}  // namespace engine
