#include "model_fit.h"

#include <array>
#include <map>
#include <vector>

#include "errors.h"
#include "exact_rounding.h"

namespace engine {

namespace {

// The six weighted sums, in the order w, x, y, x², x·y, y².
using Six = std::array<mpz_class, 6>;

// A run of pairs as one fraction: Σ pᵢ/dᵢ = numerators / denominator, each
// numerator over the same denominator.
struct Fraction {
    mpz_class denominator;
    Six numerators;
};

// Σ over the fractions first..last, as a balanced tree: a/b + c/d =
// (a·d + c·b)/(b·d) without reducing, so that each level multiplies numbers
// of about equal size and costs about one product of the whole; reducing
// every partial sum would cost a gcd at each step instead.
Fraction SumTree(std::vector<Fraction>& parts, std::size_t first, std::size_t last) {
    if (last - first == 1) return std::move(parts[first]);
    const std::size_t middle = first + (last - first) / 2;
    Fraction left = SumTree(parts, first, middle);
    Fraction right = SumTree(parts, middle, last);
    for (std::size_t k = 0; k < left.numerators.size(); ++k)
        left.numerators[k] = left.numerators[k] * right.denominator + right.numerators[k] * left.denominator;
    left.denominator *= right.denominator;
    return left;
}

long TrailingZeros(const mpz_class& value) {
    return value == 0 ? 0 : static_cast<long>(mpz_scan1(value.get_mpz_t(), 0));
}

}  // namespace

int FirstPairOutsideWeighting(const RegressionState& state, Weighting weighting) {
    if (weighting == Weighting::None) return 0;
    const bool readsX = WeightsReadX(weighting);
    const bool squared = WeightPower(weighting) == 2;
    for (int i = 1; i <= state.PairCount; ++i) {
        const double v = readsX ? state.XData[i] : state.YData[i];
        if (squared ? v == 0 : !(v > 0)) return i;
    }
    return 0;
}

// With v = x or y the weight's variable, vᵢ = Vᵢ·2^uv with Vᵢ = mᵢ·2^tᵢ, mᵢ
// odd: 1/vᵢ^k = 2^(−k·uv − T)·2^(T − k·tᵢ)/mᵢ^k with T the largest k·tᵢ.
// The scaled weight of a pair is wᵢ' = 2^(T − k·tᵢ)/mᵢ^k; pairs of the same
// mᵢ^k are summed over that one denominator first (repeated standards, or
// small integers, have few), and the distinct ones through the tree.
ExactMoments ModelMomentsOf(const RegressionState& state, const Model& model) {
    ExactMoments moments;
    moments.n = state.PairCount;
    moments.model = model;
    moments.sums = SumExactly(state);
    const long ux = moments.sums.xUnit, uy = moments.sums.yUnit;
    const int k = WeightPower(model.weighting);
    const bool readsX = WeightsReadX(model.weighting);
    const long uv = k == 0 ? 0 : readsX ? ux : uy;

    struct Pair {
        mpz_class x, y, weightOdd;
        long weightShift = 0;  // k·tᵢ
    };
    std::vector<Pair> pairs(static_cast<std::size_t>(moments.n));
    long largestShift = 0;
    for (int i = 1; i <= moments.n; ++i) {
        Pair& p = pairs[static_cast<std::size_t>(i - 1)];
        p.x = InUnits(state.XData[i], ux);
        p.y = InUnits(state.YData[i], uy);
        if (k == 0) {
            p.weightOdd = 1;
            continue;
        }
        const mpz_class v = abs(readsX ? p.x : p.y);
        const long t = TrailingZeros(v);
        mpz_class odd = v >> static_cast<mp_bitcnt_t>(t);
        p.weightOdd = k == 2 ? odd * odd : odd;
        p.weightShift = k * t;
        largestShift = std::max(largestShift, p.weightShift);
    }

    std::map<mpz_class, Six> byDenominator;
    for (const Pair& p : pairs) {
        Six& sums = byDenominator[p.weightOdd];
        mpz_class w = 1;
        w <<= static_cast<mp_bitcnt_t>(largestShift - p.weightShift);
        const mpz_class wx = w * p.x, wy = w * p.y;
        sums[0] += w;
        sums[1] += wx;
        sums[2] += wy;
        sums[3] += wx * p.x;
        sums[4] += wx * p.y;
        sums[5] += wy * p.y;
    }
    std::vector<Fraction> parts;
    parts.reserve(byDenominator.size());
    for (auto& [denominator, sums] : byDenominator) parts.push_back({denominator, std::move(sums)});
    Fraction total = SumTree(parts, 0, parts.size());

    WeightedSums& s = moments.weighted;
    s.w = std::move(total.numerators[0]);
    s.x = std::move(total.numerators[1]);
    s.y = std::move(total.numerators[2]);
    s.xx = std::move(total.numerators[3]);
    s.xy = std::move(total.numerators[4]);
    s.yy = std::move(total.numerators[5]);
    s.denominator = std::move(total.denominator);
    s.exponent = -k * uv - largestShift;
    if (!model.throughOrigin) {
        moments.X = s.w * s.xx - s.x * s.x;
        moments.Y = s.w * s.yy - s.y * s.y;
        moments.Z = s.w * s.xy - s.x * s.y;
    } else {  // about the origin: the uncentred sums
        moments.X = s.xx;
        moments.Y = s.yy;
        moments.Z = s.xy;
    }
    moments.D = moments.X * moments.Y - moments.Z * moments.Z;
    return moments;
}

namespace {

void Store(double& field, const TrueValue& value) {
    if (!value.fits) throw EOverflow();
    field = value.value;
}

}  // namespace

// With the scaled sums (W = Σw', Sx = Σw'x, … in their units) and κ =
// 2^exponent/denominator the weights' scale (Σw = κ·W): a, b, rr, sa and
// sb do not change when every weight is scaled alike, syx² and the Q sums
// scale with κ. With intercept X = W·Sxx' − Sx², Z = W·Sxy' − Sx·Sy,
// Y = W·Syy' − Sy², D = X·Y − Z² (W times the centred sums); through the
// origin X, Y, Z are the uncentred sums and D = X·Y − Z² = Σw'x²·SSE'.
void ComputeModelRegression(RegressionState& state, ExactMoments& moments, const Model& model) {
    EstablishNumericEnvironment();
    ClearStatistics(state);
    moments = ModelMomentsOf(state, model);
    const WeightedSums& s = moments.weighted;
    const mpz_class &X = moments.X, &Y = moments.Y, &Z = moments.Z, &D = moments.D;
    const long ux = moments.sums.xUnit, uy = moments.sums.yUnit, e = s.exponent;
    const mpz_class& Q = s.denominator;

    Store(state.SumX, RoundQuotient(s.x, s.w, ux));
    Store(state.SumY, RoundQuotient(s.y, s.w, uy));
    Store(state.SumXY, RoundQuotient(s.xy, s.w, ux + uy));
    Store(state.SumXX, RoundQuotient(s.xx, s.w, 2 * ux));
    Store(state.SumYY, RoundQuotient(s.yy, s.w, 2 * uy));
    // Equal x (all x 0 through the origin): the slope is exactly 0/0.
    if (X == 0) throw EInvalidOp();
    const mpz_class XX = X * X;

    if (!model.throughOrigin) {
        const mpz_class freedom = moments.n - 2;
        Store(state.a, RoundQuotient(Z, X, uy - ux));
        Store(state.b, RoundQuotient(s.y * X - Z * s.x, s.w * X, uy));
        if (Y == 0) throw EInvalidOp();
        Store(state.rr, RoundQuotient(Z * Z, X * Y, 0));
        Store(state.Qx, RoundQuotient(X, s.w * Q, 2 * ux + e));
        Store(state.Qy, RoundQuotient(Y, s.w * Q, 2 * uy + e));
        Store(state.Qxy, RoundQuotient(Z, s.w * Q, ux + uy + e));
        Store(state.syx, RoundSquareRootOfQuotient(D, X * s.w * freedom * Q, 2 * uy + e));
        Store(state.sa, RoundSquareRootOfQuotient(D, XX * freedom, 2 * uy - 2 * ux));
        Store(state.sb, RoundSquareRootOfQuotient(D * s.xx, XX * s.w * freedom, 2 * uy));
        return;
    }
    const mpz_class freedom = moments.n - 1;
    Store(state.a, RoundQuotient(Z, X, uy - ux));
    state.b = 0;
    if (Y == 0) throw EInvalidOp();
    Store(state.rr, RoundQuotient(Z * Z, X * Y, 0));
    Store(state.Qx, RoundQuotient(X, Q, 2 * ux + e));
    Store(state.Qy, RoundQuotient(Y, Q, 2 * uy + e));
    Store(state.Qxy, RoundQuotient(Z, Q, ux + uy + e));
    Store(state.syx, RoundSquareRootOfQuotient(D, X * freedom * Q, 2 * uy + e));
    Store(state.sa, RoundSquareRootOfQuotient(D, XX * freedom, 2 * uy - 2 * ux));
    state.sb = 0;
}

}  // namespace engine
