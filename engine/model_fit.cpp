#include "model_fit.h"

#include <array>
#include <cstring>
#include <optional>
#include <map>
#include <vector>

#include "errors.h"
#include "enclosure.h"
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
    for (int i = 1; i <= state.PairCount; ++i)
        if (!HasWeight(weighting, readsX ? state.XData[i] : state.YData[i])) return i;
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

// What the fit stores, each the exact value's correct rounding, and whether
// the slope and rr exist.
struct ModelFigures {
    TrueValue means[5];  // x, y, x·y, x², y², weighted
    TrueValue a, b, rr, Qx, Qy, Qxy, syx, sa, sb;
    bool slopeDefined = true, rrDefined = true;
};

// With the scaled sums (W = Σw', Sx = Σw'x, … in their units) and κ =
// 2^exponent/denominator the weights' scale (Σw = κ·W): a, b, rr, sa and
// sb do not change when every weight is scaled alike, syx² and the Q sums
// scale with κ. With intercept X = W·Sxx' − Sx², Z = W·Sxy' − Sx·Sy,
// Y = W·Syy' − Sy², D = X·Y − Z² (W times the centred sums); through the
// origin X, Y, Z are the uncentred sums and D = X·Y − Z² = Σw'x²·SSE'.
ModelFigures ExactFigures(const ExactMoments& moments) {
    const WeightedSums& s = moments.weighted;
    const mpz_class &X = moments.X, &Y = moments.Y, &Z = moments.Z, &D = moments.D;
    const long ux = moments.sums.xUnit, uy = moments.sums.yUnit, e = s.exponent;
    const mpz_class& Q = s.denominator;
    ModelFigures f;
    f.means[0] = RoundQuotient(s.x, s.w, ux);
    f.means[1] = RoundQuotient(s.y, s.w, uy);
    f.means[2] = RoundQuotient(s.xy, s.w, ux + uy);
    f.means[3] = RoundQuotient(s.xx, s.w, 2 * ux);
    f.means[4] = RoundQuotient(s.yy, s.w, 2 * uy);
    f.slopeDefined = X != 0;
    f.rrDefined = Y != 0;
    if (!f.slopeDefined) return f;
    const mpz_class XX = X * X;
    f.a = RoundQuotient(Z, X, uy - ux);
    if (f.rrDefined) f.rr = RoundQuotient(Z * Z, X * Y, 0);
    if (!moments.model.throughOrigin) {
        const mpz_class freedom = moments.n - 2;
        f.b = RoundQuotient(s.y * X - Z * s.x, s.w * X, uy);
        f.Qx = RoundQuotient(X, s.w * Q, 2 * ux + e);
        f.Qy = RoundQuotient(Y, s.w * Q, 2 * uy + e);
        f.Qxy = RoundQuotient(Z, s.w * Q, ux + uy + e);
        f.syx = RoundSquareRootOfQuotient(D, X * s.w * freedom * Q, 2 * uy + e);
        f.sa = RoundSquareRootOfQuotient(D, XX * freedom, 2 * uy - 2 * ux);
        f.sb = RoundSquareRootOfQuotient(D * s.xx, XX * s.w * freedom, 2 * uy);
    } else {
        const mpz_class freedom = moments.n - 1;
        f.Qx = RoundQuotient(X, Q, 2 * ux + e);
        f.Qy = RoundQuotient(Y, Q, 2 * uy + e);
        f.Qxy = RoundQuotient(Z, Q, ux + uy + e);
        f.syx = RoundSquareRootOfQuotient(D, X * freedom * Q, 2 * uy + e);
        f.sa = RoundSquareRootOfQuotient(D, XX * freedom, 2 * uy - 2 * ux);
    }
    return f;
}

// The same figures from enclosures of the true weighted sums at 192 bits:
// where every figure's enclosure rounds to one binary64 value, that is its
// correct rounding and the exact sums are not needed. None where any figure
// is in doubt (a value next to a rounding boundary, a perfect fit, equal x,
// constant y): then the exact figures decide.
std::optional<ModelFigures> EnclosedFigures(const RegressionState& state, const Model& model) {
    const int k = WeightPower(model.weighting);
    const bool readsX = WeightsReadX(model.weighting);
    const Enclosure one(1.0);
    Enclosure S0, S1, S2, T1, T2, U;  // Σw, Σwx, Σwx², Σwy, Σwy², Σwxy
    for (int i = 1; i <= state.PairCount; ++i) {
        const double x = state.XData[i], y = state.YData[i];
        Enclosure w = one;
        if (k > 0) {
            const double v = readsX ? x : y;
            std::optional<Enclosure> inverse = one / Enclosure(v);
            if (!inverse) return std::nullopt;
            w = k == 2 ? *inverse * *inverse : *inverse;
        }
        const Enclosure wx = w.Times(x), wy = w.Times(y);
        S0 += w;
        S1 += wx;
        S2 += wx.Times(x);
        T1 += wy;
        T2 += wy.Times(y);
        U += wx.Times(y);
    }
    ModelFigures f;
    const Enclosure* meanOf[] = {&S1, &T1, &U, &S2, &T2};
    for (int m = 0; m < 5; ++m) {
        const std::optional<Enclosure> mean = *meanOf[m] / S0;
        const std::optional<TrueValue> rounded = mean ? mean->Rounded() : std::nullopt;
        if (!rounded) return std::nullopt;
        f.means[m] = *rounded;
    }
    const bool origin = model.throughOrigin;
    const Enclosure X = origin ? S2 : S0 * S2 - S1 * S1;
    const Enclosure Y = origin ? T2 : S0 * T2 - T1 * T1;
    const Enclosure Z = origin ? U : S0 * U - S1 * T1;
    const Enclosure D = X * Y - Z * Z;
    if (!X.Positive() || !Y.Positive()) return std::nullopt;
    const Enclosure freedom(static_cast<double>(state.PairCount - model.Coefficients()));
    const auto decide = [](const std::optional<Enclosure>& value, TrueValue& into) {
        const std::optional<TrueValue> rounded = value ? value->Rounded() : std::nullopt;
        if (rounded) into = *rounded;
        return rounded.has_value();
    };
    const auto root = [](const std::optional<Enclosure>& value) {
        return value ? value->SquareRoot() : std::nullopt;
    };
    const Enclosure XX = X * X;
    bool decided = decide(Z / X, f.a) && decide(Z * Z / (X * Y), f.rr);
    if (!origin) {
        const Enclosure denominator = S0 * X;
        decided = decided && decide((T1 * X - Z * S1) / denominator, f.b) && decide(X / S0, f.Qx) &&
                  decide(Y / S0, f.Qy) && decide(Z / S0, f.Qxy) && decide(root(D / (denominator * freedom)), f.syx) &&
                  decide(root(D / (XX * freedom)), f.sa) && decide(root(D * S2 / (XX * S0 * freedom)), f.sb);
    } else {
        decided = decided && decide(X, f.Qx) && decide(Y, f.Qy) && decide(Z, f.Qxy) &&
                  decide(root(D / (X * freedom)), f.syx) && decide(root(D / (XX * freedom)), f.sa);
    }
    if (!decided) return std::nullopt;
    return f;
}

void Store(double& field, const TrueValue& value) {
    if (!value.fits) throw EOverflow();
    field = value.value;
}

// In the default fit's order, each failure where that fit meets it.
void StoreFigures(RegressionState& state, const ModelFigures& f, const Model& model) {
    double* means[] = {&state.SumX, &state.SumY, &state.SumXY, &state.SumXX, &state.SumYY};
    for (int m = 0; m < 5; ++m) Store(*means[m], f.means[m]);
    // Equal x (all x 0 through the origin): the slope is exactly 0/0.
    if (!f.slopeDefined) throw EInvalidOp();
    Store(state.a, f.a);
    if (model.throughOrigin)
        state.b = 0;
    else
        Store(state.b, f.b);
    if (!f.rrDefined) throw EInvalidOp();
    Store(state.rr, f.rr);
    Store(state.Qx, f.Qx);
    Store(state.Qy, f.Qy);
    Store(state.Qxy, f.Qxy);
    Store(state.syx, f.syx);
    Store(state.sa, f.sa);
    if (model.throughOrigin)
        state.sb = 0;
    else
        Store(state.sb, f.sb);
}

}  // namespace

void ComputeModelRegression(RegressionState& state, const Model& model) {
    EstablishNumericEnvironment();
    ClearStatistics(state);
    const std::optional<ModelFigures> enclosed = EnclosedFigures(state, model);
    StoreFigures(state, enclosed ? *enclosed : ExactFigures(ModelMomentsOf(state, model)), model);
}

// The exact sums are made anyway here: where the enclosures are in doubt,
// they decide without being made twice.
void ComputeModelRegression(RegressionState& state, ExactMoments& moments, const Model& model) {
    EstablishNumericEnvironment();
    ClearStatistics(state);
    moments = ModelMomentsOf(state, model);
    const std::optional<ModelFigures> enclosed = EnclosedFigures(state, model);
    StoreFigures(state, enclosed ? *enclosed : ExactFigures(moments), model);
}

bool ModelFitDecidedByEnclosure(const RegressionState& state, const Model& model) {
    return EnclosedFigures(state, model).has_value();
}

ModelFiguresCheck CheckModelFigures(const RegressionState& state, const Model& model) {
    const std::optional<ModelFigures> enclosed = EnclosedFigures(state, model);
    if (!enclosed) return ModelFiguresCheck::Undecided;
    const ModelFigures exact = ExactFigures(ModelMomentsOf(state, model));
    const auto same = [](const TrueValue& p, const TrueValue& q) {
        return p.fits == q.fits && std::memcmp(&p.value, &q.value, sizeof(double)) == 0;
    };
    bool agree = exact.slopeDefined && exact.rrDefined;
    for (int m = 0; m < 5; ++m) agree = agree && same(enclosed->means[m], exact.means[m]);
    for (auto field : {&ModelFigures::a, &ModelFigures::b, &ModelFigures::rr, &ModelFigures::Qx, &ModelFigures::Qy,
                       &ModelFigures::Qxy, &ModelFigures::syx, &ModelFigures::sa, &ModelFigures::sb})
        agree = agree && same((*enclosed).*field, exact.*field);
    return agree ? ModelFiguresCheck::Agree : ModelFiguresCheck::Disagree;
}

}  // namespace engine
