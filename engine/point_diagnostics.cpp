#include "point_diagnostics.h"

#include <algorithm>

#include "bounded_value.h"
#include "exact_line.h"
#include "number_text.h"
#include "numeric_environment.h"
#include "one_pass_filter.h"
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

// Leverage, studentized residual and Cook's distance of a pair, with w its
// weight, e = y − ŷ, p the coefficients, f = n − p, s² = Σw·e²/f:
//   h = w·(1/Σw + (x − x̄)²/Sxx)  (through the origin w·x²/Σwx²),
//   s₍ᵢ₎² = (f·s² − w·e²/(1 − h)) / (f − 1),  t = e·√w / (s₍ᵢ₎·√(1 − h)),
//   D = w·e²/(p·s²) · h/(1 − h)²,
// R's hatvalues, rstudent and cooks.distance of lm, weighted or not. At
// h = 1 the last two are not defined (R's NaN); the marks compare exactly.
// At the working precision, from the exact residual.
class ExactDiagnostics {
public:
    ExactDiagnostics(const RegressionState& state, const ExactMoments& moments, const Spread& s)
        : state_(state),
          moments_(moments),
          s_(s),
          p_(moments.model.Coefficients()),
          f_(moments.n - p_),
          s2_(ToReal(s.line.sse) / f_),
          exactS2_(s.line.sse / f_),
          exactLeverageLimit_(LeverageFactor * p_, moments.n),
          exactCookLimit_(CookFactor, moments.n),
          leverageLimit_(ToReal(exactLeverageLimit_)),
          cookLimit_(ToReal(exactCookLimit_)),
          close_(pow(Real(2), -200)),
          cancels_(pow(Real(2), -60)) {}

    void Add(int i, const Real& e, Residual& r) const {
        const Model& model = moments_.model;
        const Real w = model.weighting == Weighting::None
                           ? Real(1)
                           : *WeightAt(model.weighting,
                                       Real(WeightsReadX(model.weighting) ? state_.XData[i] : state_.YData[i]));
        const Real dx = Real(state_.XData[i]) - s_.meanX;
        Real h = w * (s_.inverseWeights + dx * dx / s_.sxx);
        Real rest = 1 - h;
        const Real squared = w * e * e;
        std::optional<ExactPoint> exact;
        const auto exactly = [&]() -> const ExactPoint& {
            if (!exact) exact = ExactPointOf(state_, moments_, s_.line, i);
            return *exact;
        };
        // 1 − h cancels: the exact complement where it would keep fewer than
        // about 200 of the working precision's bits.
        if (abs(rest) <= cancels_) {
            h = ToReal(exactly().h);
            rest = ToReal(1 - exactly().h);
        }
        r.leverageText = Text(h);
        r.leverageMarked = Near(h, leverageLimit_) ? exactly().h > exactLeverageLimit_ : h > leverageLimit_;
        r.studentizedText = r.cookText = "–";
        if (!(rest > 0)) {
            r.undefinedWhy = "Hebelwert 1: die Gerade geht durch diesen Punkt, wie immer die übrigen liegen; "
                             "stud. Residuum und Cook-Distanz sind hier nicht definiert";
            return;
        }
        if (s2_ > 0) {
            const Real cook = squared / (p_ * s2_) * h / (rest * rest);
            r.cookText = Text(cook);
            if (Near(cook, cookLimit_)) {
                const ExactPoint& q = exactly();
                const mpq_class complement = 1 - q.h;
                r.cookMarked = q.w * q.e * q.e / (p_ * exactS2_) * q.h / (complement * complement) > exactCookLimit_;
            } else {
                r.cookMarked = cook > cookLimit_;
            }
        }
        if (f_ > 1) {
            Real without = (f_ * s2_ - squared / rest) / (f_ - 1);
            // Where one pair carries nearly all of the residual sum (weights
            // or x spanning a hundred decades), f·s² − w·e²/(1 − h) cancels:
            // the deleted variance exactly where more than 60 bits go.
            if (abs(without) <= cancels_ * f_ * s2_) {
                const ExactPoint& q = exactly();
                without = ToReal(mpq_class((f_ * exactS2_ - q.w * q.e * q.e / (1 - q.h)) / (f_ - 1)));
            }
            if (without > 0) {
                const Real t = e * sqrt(w) / (sqrt(without) * sqrt(rest));
                r.studentizedText = Text(t);
                r.studentized = static_cast<double>(t);
                if (Near(abs(t), Real(StudentizedLimit))) {
                    // t² = w·e² / (s₍ᵢ₎²·(1 − h)), rational.
                    const ExactPoint& q = exactly();
                    const mpq_class complement = 1 - q.h;
                    const mpq_class deleted = (f_ * exactS2_ - q.w * q.e * q.e / complement) / (f_ - 1);
                    r.studentizedMarked =
                        q.w * q.e * q.e / (deleted * complement) > StudentizedLimit * StudentizedLimit;
                } else {
                    r.studentizedMarked = abs(t) > StudentizedLimit;
                }
            }
        }
    }

private:
    bool Near(const Real& value, const Real& limit) const { return abs(value - limit) <= close_ * limit; }

    const RegressionState& state_;
    const ExactMoments& moments_;
    const Spread& s_;
    int p_, f_;
    Real s2_;
    mpq_class exactS2_, exactLeverageLimit_, exactCookLimit_;
    Real leverageLimit_, cookLimit_, close_, cancels_;
};

// The same figures first in extended precision with proven bounds
// (bounded_value.h): where every text is one text within its bound, every
// mark is decided by its bound, and the binary64 values the plots draw
// round the same from anywhere within it, they are the exact path's to the
// last character and bit, and that path does not run for the pair. The
// line's figures enter rounded from the working precision; x and y exactly.
class FilteredPairs {
public:
    FilteredPairs(const ExactMoments& moments, const Spread& s)
        : model_(moments.model),
          p_(model_.Coefficients()),
          f_(moments.n - p_),
          usable_(s.line.sse > 0),  // a perfect fit has no s₍ᵢ₎: the exact path says so
          a_(Rounded(s.a)),
          meanX_(Rounded(s.meanX)),
          meanY_(Rounded(s.meanY)),
          sxx_(Rounded(s.sxx)),
          inverseWeights_(Rounded(s.inverseWeights)),
          s2_(Rounded(ToReal(s.line.sse) / f_)),
          leverageLimit_(Rounded(ToReal(mpq_class(LeverageFactor * p_, moments.n)))),
          cookLimit_(Rounded(ToReal(mpq_class(CookFactor, moments.n)))) {}

    // The pair's residual with its diagnostics, where the bounds decide it.
    bool At(const RegressionState& state, int i, Residual& r) const {
        if (!usable_) return false;
        const double xi = state.XData[i], yi = state.YData[i];
        const Bounded dx = Bounded::Exact(xi) - meanX_;
        const Bounded fitted = meanY_ + a_ * dx;
        const Bounded e = Bounded::Exact(yi) - fitted;
        double fittedValue = 0, residualValue = 0;
        if (!OneText(fitted) || !OneText(e) || !OneBinary64(fitted, fittedValue) || !OneBinary64(e, residualValue))
            return false;
        Residual shown{xi, yi, fittedValue, residualValue, Shown(fitted), Shown(e), {}, {}, {}};
        if (!Diagnostics(state, i, e, shown)) return false;
        r = std::move(shown);
        return true;
    }
    // The diagnostics of a pair whose residual the exact path gave (its
    // binary64 values and texts are in r), where the bounds decide them.
    bool DiagnosticsFrom(const RegressionState& state, int i, const Real& exactResidual, Residual& r) const {
        return usable_ && Diagnostics(state, i, Rounded(exactResidual), r);
    }

private:
    bool Diagnostics(const RegressionState& state, int i, const Bounded& e, Residual& r) const {
        const Bounded one = Bounded::Exact(1);
        Bounded w = one;
        if (model_.weighting != Weighting::None) {
            const Bounded v = Bounded::Exact(WeightsReadX(model_.weighting) ? state.XData[i] : state.YData[i]);
            w = WeightPower(model_.weighting) == 1 ? one / v : one / (v * v);
        }
        const Bounded dx = Bounded::Exact(state.XData[i]) - meanX_;
        const Bounded h = w * (inverseWeights_ + dx * dx / sxx_);
        const Bounded rest = one - h;
        // 1 − h clear of 0, and of where the exact path takes it exactly.
        if (!rest.Usable() || !(rest.v - rest.e > 0x1p-50L)) return false;
        const Bounded squared = w * e * e;
        const Bounded cook = squared / (Bounded::Exact(p_) * s2_) * h / (rest * rest);
        if (f_ <= 1) return false;
        const Bounded without = (Bounded::Exact(f_) * s2_ - squared / rest) / Bounded::Exact(f_ - 1);
        if (!without.Usable() || !(without.v - without.e > 0)) return false;
        const Bounded t = e * Sqrt(w) / (Sqrt(without) * Sqrt(rest));
        const Bounded two = Bounded::Exact(StudentizedLimit), size = Abs(t);
        double studentized = 0;
        if (!OneText(h) || !OneText(cook) || !OneText(t) || !OneBinary64(t, studentized) ||
            !Decided(h, leverageLimit_) || !Decided(cook, cookLimit_) || !Decided(size, two))
            return false;
        r.leverageText = Shown(h);
        r.leverageMarked = h.SurelyAbove(leverageLimit_);
        r.cookText = Shown(cook);
        r.cookMarked = cook.SurelyAbove(cookLimit_);
        r.studentizedText = Shown(t);
        r.studentizedMarked = size.SurelyAbove(two);
        r.studentized = studentized;
        return true;
    }

    static Bounded Rounded(const Real& value) {
        return Bounded::Rounded(mpfr_get_ld(value.backend().data(), MPFR_RNDN));
    }
    // Every value within the bound shows one text: that of the exact value,
    // as the working precision or the exact rounding would write it.
    static bool OneText(const Bounded& value) { return value.Usable() && WithinOneScientificCell(value.v, value.e); }
    static std::string Shown(const Bounded& value) { return FormatScientific(static_cast<double>(value.v)); }
    // Every value within the bound (and an extended rounding beyond it)
    // rounds to one binary64.
    static bool OneBinary64(const Bounded& value, double& rounded) {
        const long double reach = value.e + std::fabs(value.v) * 0x1p-62L;
        const double low = static_cast<double>(value.v - reach), high = static_cast<double>(value.v + reach);
        rounded = low;
        return low == high;
    }
    static bool Decided(const Bounded& value, const Bounded& limit) {
        return value.SurelyAbove(limit) || value.SurelyBelow(limit);
    }

    Model model_;
    int p_, f_;
    bool usable_;
    Bounded a_, meanX_, meanY_, sxx_, inverseWeights_, s2_, leverageLimit_, cookLimit_;
};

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

std::vector<Residual> ResidualsOf(const RegressionState& state, const ExactMoments& moments, bool filtered) {
    const WorkingPrecision precision;
    EstablishNumericEnvironment();
    const Spread s = SpreadOf(moments);
    const ExactDiagnostics diagnostics(state, moments, s);
    const FilteredPairs filter(moments, s);
    const mpz_class& X = moments.X;
    std::vector<Residual> residuals;
    residuals.reserve(static_cast<std::size_t>(moments.n));
    // The residuals in integers: with x_i = Xi·2^ux and y_i = Yi·2^uy in the
    // sums' units,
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
    // Under another model from the exact line: ŷ and y − ŷ exactly, each
    // rounded once. The line's coefficients are brought over one denominator
    // D once, ŷ = (P + Q·x)/D, so that no pair needs a gcd of their long
    // rationals (under 1/y² they run to 10^5 bits, and a thousand pairs took
    // seconds); with x = X·2^ux, y = Y·2^uy in the sums' units and
    // k = max(0, −ux, −uy), ŷ·D·2^k and (y − ŷ)·D·2^k are integers.
    const bool plain = moments.model.IsDefault();
    mpz_class D, Q, base;  // base = P·2^k, the same for every pair
    const long ux = sums.xUnit, uy = sums.yUnit, k = std::max({0L, -ux, -uy});
    if (!plain) {
        const mpz_class& an = s.line.a.get_num(), &ad = s.line.a.get_den();
        const mpz_class& bn = s.line.b.get_num(), &bd = s.line.b.get_den();
        mpz_lcm(D.get_mpz_t(), ad.get_mpz_t(), bd.get_mpz_t());
        Q = an * (D / ad);
        const mpz_class P = bn * (D / bd);
        mpz_mul_2exp(base.get_mpz_t(), P.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
    }
    for (int i = 1; i <= moments.n; ++i) {
        Residual r;
        if (filtered && filter.At(state, i, r)) {
            residuals.push_back(std::move(r));
            continue;
        }
        Real exact;  // y − ŷ at the working precision, for the diagnostics
        if (plain) {
            const mpz_class fitted = fittedBase + slope * (n * InUnits(state.XData[i], sums.xUnit) - sums.x);
            const mpz_class residual = denominator * InUnits(state.YData[i], sums.yUnit) - fitted;
            RoundedValue shownFit = rounded(fitted), shownResidual = rounded(residual);
            r = Residual{state.XData[i], state.YData[i], static_cast<double>(shownFit.value),
                         static_cast<double>(shownResidual.value), std::move(shownFit.text),
                         std::move(shownResidual.text), {}, {}, {}};
            mpfr_set_z(exact.backend().data(), residual.get_mpz_t(), MPFR_RNDN);
            mpfr_div_z(exact.backend().data(), exact.backend().data(), denominator.get_mpz_t(), MPFR_RNDN);
            mpfr_mul_2si(exact.backend().data(), exact.backend().data(), sums.yUnit, MPFR_RNDN);
        } else {
            mpz_class fitted, slopePart = Q * InUnits(state.XData[i], ux), observed = D * InUnits(state.YData[i], uy);
            mpz_mul_2exp(slopePart.get_mpz_t(), slopePart.get_mpz_t(), static_cast<mp_bitcnt_t>(k + ux));
            fitted = base + slopePart;
            mpz_mul_2exp(observed.get_mpz_t(), observed.get_mpz_t(), static_cast<mp_bitcnt_t>(k + uy));
            const mpz_class residual = observed - fitted;
            RoundedValue shownFit = RoundedRatio(fitted, D, k, nullptr);
            RoundedValue shownResidual = RoundedRatio(residual, D, k, &exact);
            r = Residual{state.XData[i], state.YData[i], static_cast<double>(shownFit.value),
                         static_cast<double>(shownResidual.value), std::move(shownFit.text),
                         std::move(shownResidual.text), {}, {}, {}};
        }
        // The exact residual narrows the bounds; the exact diagnostics only
        // where even they cannot decide.
        if (!filtered || !filter.DiagnosticsFrom(state, i, exact, r)) diagnostics.Add(i, exact, r);
        residuals.push_back(std::move(r));
    }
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
