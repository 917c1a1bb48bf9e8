#include "point_diagnostics.h"

#include <algorithm>

#include "exact_line.h"
#include "line_spread.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

namespace {

// A pair's weight, residual and leverage as the rationals they are in the
// data, for the decisions the working precision cannot make: a leverage of
// 1 (or within 2^-200 of it) and a figure next to its threshold.
struct ExactPoint {
    mpq_class w, e, h;
};

ExactPoint ExactPointOf(const RegressionState& state, const ExactMoments& moments, const ExactLine& line, int i) {
    const Model& model = moments.model;
    const mpq_class x(state.XData[i]), y(state.YData[i]);
    ExactPoint point{1, y - line.At(x), 0};
    if (model.weighting != Weighting::None) {
        const mpq_class v = WeightsReadX(model.weighting) ? x : y;
        point.w = WeightPower(model.weighting) == 1 ? mpq_class(1 / v) : mpq_class(1 / (v * v));
    }
    mpq_class inverseWeights = 0;  // 1/Σw: 1/n without weights, none through the origin
    if (model.IsDefault()) {
        inverseWeights = mpq_class(1, moments.n);
    } else if (!model.throughOrigin) {
        const WeightedSums& sums = moments.weighted;
        inverseWeights = mpq_class(sums.denominator) / Scaled(sums.w, sums.exponent);
    }
    const mpq_class dx = x - line.meanX;
    point.h = point.w * (inverseWeights + dx * dx / line.sxx);
    return point;
}

// Leverage, studentized residual and Cook's distance of each pair, with w
// its weight, e = y − ŷ, p the coefficients, f = n − p, s² = Σw·e²/f:
//   h = w·(1/Σw + (x − x̄)²/Sxx)  (through the origin w·x²/Σwx²),
//   s₍ᵢ₎² = (f·s² − w·e²/(1 − h)) / (f − 1),  t = e·√w / (s₍ᵢ₎·√(1 − h)),
//   D = w·e²/(p·s²) · h/(1 − h)²,
// R's hatvalues, rstudent and cooks.distance of lm, weighted or not. At
// h = 1 the last two are not defined (R's NaN); the marks compare exactly.
void AddDiagnostics(const RegressionState& state, const ExactMoments& moments, const Spread& s,
                    const std::vector<Real>& residuals, std::vector<Residual>& shown) {
    const Model& model = moments.model;
    const int n = moments.n, p = model.Coefficients(), f = n - p;
    const Real s2 = ToReal(s.line.sse) / f;
    const mpq_class exactS2 = s.line.sse / f;
    const mpq_class exactLeverageLimit(LeverageFactor * p, n), exactCookLimit(CookFactor, n);
    const Real leverageLimit = ToReal(exactLeverageLimit), cookLimit = ToReal(exactCookLimit);
    const Real close = pow(Real(2), -200);
    const auto near = [&close](const Real& value, const Real& limit) { return abs(value - limit) <= close * limit; };
    for (int i = 1; i <= n; ++i) {
        Residual& r = shown[static_cast<std::size_t>(i - 1)];
        const Real& e = residuals[static_cast<std::size_t>(i - 1)];
        const Real w = model.weighting == Weighting::None
                           ? Real(1)
                           : *WeightAt(model.weighting, Real(WeightsReadX(model.weighting) ? state.XData[i] : state.YData[i]));
        const Real dx = Real(state.XData[i]) - s.meanX;
        Real h = w * (s.inverseWeights + dx * dx / s.sxx);
        Real rest = 1 - h;
        const Real squared = w * e * e;
        std::optional<ExactPoint> exact;
        const auto exactly = [&]() -> const ExactPoint& {
            if (!exact) exact = ExactPointOf(state, moments, s.line, i);
            return *exact;
        };
        if (abs(rest) <= close) {  // 1 − h cancels: the exact complement
            h = ToReal(exactly().h);
            rest = ToReal(1 - exactly().h);
        }
        r.leverageText = Text(h);
        r.leverageMarked = near(h, leverageLimit) ? exactly().h > exactLeverageLimit : h > leverageLimit;
        r.studentizedText = r.cookText = "–";
        if (!(rest > 0)) {
            r.undefinedWhy = "Hebelwert 1: die Gerade geht durch diesen Punkt, wie immer die übrigen liegen; "
                             "stud. Residuum und Cook-Distanz sind hier nicht definiert";
            continue;
        }
        if (s2 > 0) {
            const Real cook = squared / (p * s2) * h / (rest * rest);
            r.cookText = Text(cook);
            if (near(cook, cookLimit)) {
                const ExactPoint& q = exactly();
                const mpq_class complement = 1 - q.h;
                r.cookMarked = q.w * q.e * q.e / (p * exactS2) * q.h / (complement * complement) > exactCookLimit;
            } else {
                r.cookMarked = cook > cookLimit;
            }
        }
        if (f > 1) {
            const Real without = (f * s2 - squared / rest) / (f - 1);
            if (without > 0) {
                const Real t = e * sqrt(w) / (sqrt(without) * sqrt(rest));
                r.studentizedText = Text(t);
                r.studentized = static_cast<double>(t);
                if (near(abs(t), Real(StudentizedLimit))) {
                    // t² = w·e² / (s₍ᵢ₎²·(1 − h)), rational.
                    const ExactPoint& q = exactly();
                    const mpq_class complement = 1 - q.h;
                    const mpq_class deleted = (f * exactS2 - q.w * q.e * q.e / complement) / (f - 1);
                    r.studentizedMarked =
                        q.w * q.e * q.e / (deleted * complement) > StudentizedLimit * StudentizedLimit;
                } else {
                    r.studentizedMarked = abs(t) > StudentizedLimit;
                }
            }
        }
    }
}

// An exact value at 64 bits, and its text from that value.
struct RoundedValue {
    long double value;
    std::string text;
};
RoundedValue Rounded(const mpq_class& exact) {
    mpfr_t value;
    mpfr_init2(value, ExtendedPrecision);
    mpfr_set_q(value, exact.get_mpq_t(), MPFR_RNDN);
    RoundedValue shown{mpfr_get_ld(value, MPFR_RNDN), Text(value)};
    mpfr_clear(value);
    return shown;
}

// numerator / (denominator · 2^shift) rounded once to 64 bits, and its text;
// at the working precision beside it.
RoundedValue RoundedRatio(const mpz_class& numerator, const mpz_class& denominator, long shift, Real* working) {
    mpfr_t value, result;
    mpfr_init2(value, std::max<mpfr_prec_t>(2, static_cast<mpfr_prec_t>(mpz_sizeinbase(numerator.get_mpz_t(), 2))));
    mpfr_init2(result, ExtendedPrecision);
    mpfr_set_z(value, numerator.get_mpz_t(), MPFR_RNDN);  // exact
    mpfr_div_z(result, value, denominator.get_mpz_t(), MPFR_RNDN);
    mpfr_mul_2si(result, result, -shift, MPFR_RNDN);      // exact
    RoundedValue shown{mpfr_get_ld(result, MPFR_RNDN), Text(result)};
    if (working) {
        mpfr_div_z(working->backend().data(), value, denominator.get_mpz_t(), MPFR_RNDN);
        mpfr_mul_2si(working->backend().data(), working->backend().data(), -shift, MPFR_RNDN);
    }
    mpfr_clear(value);
    mpfr_clear(result);
    return shown;
}

}  // namespace

std::vector<Residual> ResidualsOf(const RegressionState& state, const ExactMoments& moments) {
    const WorkingPrecision precision;
    const Spread s = SpreadOf(moments);
    const mpz_class& X = moments.X;
    std::vector<Residual> residuals;
    // The residuals in integers, a thousand of them at a time: with
    // x_i = Xi·2^ux and y_i = Yi·2^uy in the sums' units,
    //   ŷ_i = (X·Sy + Z·(n·Xi − Sx)) / (n·X) · 2^uy,  y_i − ŷ_i = (n·X·Yi) / (n·X) · 2^uy − ŷ_i.
    // Both lie far inside the extended range (their numerators are whole,
    // the denominator below 2^4300), so one division rounds each correctly.
    const ExactSums& sums = moments.sums;
    const mpz_class n = moments.n;
    const mpz_class denominator = n * X, fittedBase = X * sums.y, slope = moments.Z;
    // The text comes from the rounded value's own expansion, as
    // FormatScientific would write it, at a fraction of the C library's cost.
    const auto rounded = [&denominator, uy = sums.yUnit](const mpz_class& numerator) {
        mpfr_t value, result;
        mpfr_init2(value, std::max<mpfr_prec_t>(2, static_cast<mpfr_prec_t>(mpz_sizeinbase(numerator.get_mpz_t(), 2))));
        mpfr_init2(result, ExtendedPrecision);
        mpfr_set_z(value, numerator.get_mpz_t(), MPFR_RNDN);  // exact
        mpfr_mul_2si(value, value, uy, MPFR_RNDN);             // exact
        mpfr_div_z(result, value, denominator.get_mpz_t(), MPFR_RNDN);
        RoundedValue shown{mpfr_get_ld(result, MPFR_RNDN), Text(result)};  // the value exactly: 64 bits
        mpfr_clear(value);
        mpfr_clear(result);
        return shown;
    };
    residuals.reserve(static_cast<std::size_t>(moments.n));
    std::vector<Real> exactResiduals;  // y − ŷ at the working precision, for the diagnostics
    exactResiduals.reserve(static_cast<std::size_t>(moments.n));
    if (!moments.model.IsDefault()) {
        // Under another model from the exact line: ŷ and y − ŷ exactly, each
        // rounded once. The line's coefficients are brought over one
        // denominator D once, ŷ = (P + Q·x)/D, so that no pair needs a gcd
        // of their long rationals (under 1/y² they run to 10^5 bits, and a
        // thousand pairs took seconds); with x = X·2^ux, y = Y·2^uy in the
        // sums' units and k = max(0, −ux, −uy), ŷ·D·2^k and (y − ŷ)·D·2^k are
        // integers.
        const mpz_class& an = s.line.a.get_num(), &ad = s.line.a.get_den();
        const mpz_class& bn = s.line.b.get_num(), &bd = s.line.b.get_den();
        mpz_class D;
        mpz_lcm(D.get_mpz_t(), ad.get_mpz_t(), bd.get_mpz_t());
        const mpz_class Q = an * (D / ad), P = bn * (D / bd);
        const long ux = sums.xUnit, uy = sums.yUnit, k = std::max({0L, -ux, -uy});
        mpz_class base;  // P·2^k, the same for every pair
        mpz_mul_2exp(base.get_mpz_t(), P.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
        for (int i = 1; i <= moments.n; ++i) {
            mpz_class fitted, slopePart = Q * InUnits(state.XData[i], ux), observed = D * InUnits(state.YData[i], uy);
            mpz_mul_2exp(slopePart.get_mpz_t(), slopePart.get_mpz_t(), static_cast<mp_bitcnt_t>(k + ux));
            fitted = base + slopePart;
            mpz_mul_2exp(observed.get_mpz_t(), observed.get_mpz_t(), static_cast<mp_bitcnt_t>(k + uy));
            const mpz_class residual = observed - fitted;
            Real exact;
            RoundedValue shownFit = RoundedRatio(fitted, D, k, nullptr);
            RoundedValue shownResidual = RoundedRatio(residual, D, k, &exact);
            residuals.push_back({state.XData[i], state.YData[i], static_cast<double>(shownFit.value),
                                        static_cast<double>(shownResidual.value), std::move(shownFit.text),
                                        std::move(shownResidual.text), {}, {}, {}});
            exactResiduals.push_back(std::move(exact));
        }
    } else {
        for (int i = 1; i <= moments.n; ++i) {
            const mpz_class fitted = fittedBase + slope * (n * InUnits(state.XData[i], sums.xUnit) - sums.x);
            const mpz_class residual = denominator * InUnits(state.YData[i], sums.yUnit) - fitted;
            RoundedValue shownFit = rounded(fitted), shownResidual = rounded(residual);
            residuals.push_back({state.XData[i], state.YData[i], static_cast<double>(shownFit.value),
                                        static_cast<double>(shownResidual.value), std::move(shownFit.text),
                                        std::move(shownResidual.text), {}, {}, {}});
            Real exact;
            mpfr_set_z(exact.backend().data(), residual.get_mpz_t(), MPFR_RNDN);
            mpfr_div_z(exact.backend().data(), exact.backend().data(), denominator.get_mpz_t(), MPFR_RNDN);
            mpfr_mul_2si(exact.backend().data(), exact.backend().data(), sums.yUnit, MPFR_RNDN);
            exactResiduals.push_back(std::move(exact));
        }
    }
    AddDiagnostics(state, moments, s, exactResiduals, residuals);
    for (std::size_t i = 0; i < residuals.size(); ++i) residuals[i].pair = static_cast<int>(i + 1);
    return residuals;
}

Residual ExcludedResidual(const ExactMoments& moments, double x, double y, int pair) {
    const ExactLine line = LineOf(moments);
    const mpq_class fitted = line.At(mpq_class(x));
    RoundedValue shownFit = Rounded(fitted), shownResidual = Rounded(mpq_class(y) - fitted);
    Residual left;
    left.x = x;
    left.y = y;
    left.fitted = static_cast<double>(shownFit.value);
    left.residual = static_cast<double>(shownResidual.value);
    left.fittedText = std::move(shownFit.text);
    left.residualText = std::move(shownResidual.text);
    left.pair = pair;
    left.excluded = true;
    return left;
}

std::vector<Residual> WithExcluded(std::vector<Residual> fitted, const std::vector<int>& fittedRows,
                                   const std::vector<ExcludedPair>& excluded, const ExactMoments& moments) {
    if (excluded.empty() && fittedRows.size() == fitted.size()) {
        bool numbered = true;
        for (std::size_t i = 0; numbered && i < fitted.size(); ++i) numbered = fittedRows[i] == static_cast<int>(i) + 1;
        if (numbered) return fitted;
    }
    for (std::size_t i = 0; i < fitted.size() && i < fittedRows.size(); ++i) fitted[i].pair = fittedRows[i];
    for (const ExcludedPair& left : excluded) fitted.push_back(ExcludedResidual(moments, left.x, left.y, left.pair));
    std::stable_sort(fitted.begin(), fitted.end(), [](const Residual& a, const Residual& b) { return a.pair < b.pair; });
    return fitted;
}

}  // namespace engine
