#include "interval_statistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "exact_decimal.h"
#include "working_precision.h"
#include "exact_line.h"
#include "number_text.h"

namespace engine {

using namespace working_precision;

namespace {

// The line and its spread at the working precision. inverseWeights is the
// term of the line's own uncertainty at its centre: 1/n, 1/Σw under
// weights, 0 through the origin (where x̄ = ȳ = 0 and Sxx = Σwx²).
struct Spread {
    ExactLine line;
    Real a, b, meanX, meanY, sxx, syx, inverseWeights;
    int freedom = 0;
};

Spread SpreadOf(const ExactMoments& moments) {
    Spread s{LineOf(moments), {}, {}, {}, {}, {}, {}, {}, moments.n - moments.model.Coefficients()};
    s.a = ToReal(s.line.a);
    s.b = ToReal(s.line.b);
    s.meanX = ToReal(s.line.meanX);
    s.meanY = ToReal(s.line.meanY);
    s.sxx = ToReal(s.line.sxx);
    s.syx = sqrt(ToReal(s.line.sse) / s.freedom);
    if (moments.model.IsDefault()) {
        s.inverseWeights = 1 / Real(moments.n);
    } else if (!moments.model.throughOrigin) {
        const WeightedSums& w = moments.weighted;
        s.inverseWeights = 1 / (ToReal(w.w) * pow(Real(2), w.exponent) / ToReal(w.denominator));
    }
    return s;
}

// The weight of a new observation at the value its weight reads (x, or y
// for the y-weights); none where the weighting has none.
std::optional<Real> WeightAt(Weighting weighting, const Real& value) {
    switch (weighting) {
    case Weighting::None: return Real(1);
    case Weighting::InverseX:
    case Weighting::InverseY:
        if (!(value > 0)) return std::nullopt;
        return 1 / value;
    case Weighting::InverseXSquared:
    case Weighting::InverseYSquared:
        if (value == 0) return std::nullopt;
        return 1 / (value * value);
    }
    return std::nullopt;
}

// A figure the model cannot give at this point.
const IntervalFigure NoFigure{"–", {}};

// Leverage, studentized residual and Cook's distance of each pair, with w
// its weight, e = y − ŷ, p the coefficients, f = n − p, s² = Σw·e²/f:
//   h = w·(1/Σw + (x − x̄)²/Sxx)  (through the origin w·x²/Σwx²),
//   s₍ᵢ₎² = (f·s² − w·e²/(1 − h)) / (f − 1),  t = e·√w / (s₍ᵢ₎·√(1 − h)),
//   D = w·e²/(p·s²) · h/(1 − h)²,
// R's hatvalues, rstudent and cooks.distance of lm, weighted or not.
void AddDiagnostics(const RegressionState& state, const ExactMoments& moments, const Spread& s,
                    const std::vector<Real>& residuals, std::vector<Residual>& shown) {
    const Model& model = moments.model;
    const int n = moments.n, p = model.Coefficients(), f = n - p;
    const Real s2 = ToReal(s.line.sse) / f;
    const Real leverageLimit = Real(2 * p) / n, cookLimit = Real(4) / n;
    for (int i = 1; i <= n; ++i) {
        Residual& r = shown[static_cast<std::size_t>(i - 1)];
        const Real& e = residuals[static_cast<std::size_t>(i - 1)];
        const Real w = model.weighting == Weighting::None
                           ? Real(1)
                           : *WeightAt(model.weighting, Real(WeightsReadX(model.weighting) ? state.XData[i] : state.YData[i]));
        const Real dx = Real(state.XData[i]) - s.meanX;
        const Real h = w * (s.inverseWeights + dx * dx / s.sxx);
        const Real rest = 1 - h, squared = w * e * e;
        r.leverageText = Text(h);
        r.leverageMarked = h > leverageLimit;
        r.studentizedText = r.cookText = "–";
        if (!(rest > 0)) continue;
        if (s2 > 0) {
            const Real cook = squared / (p * s2) * h / (rest * rest);
            r.cookText = Text(cook);
            r.cookMarked = cook > cookLimit;
        }
        if (f > 1) {
            const Real without = (f * s2 - squared / rest) / (f - 1);
            if (without > 0) {
                const Real t = e * sqrt(w) / (sqrt(without) * sqrt(rest));
                r.studentizedText = Text(t);
                r.studentized = static_cast<double>(t);
                r.studentizedMarked = abs(t) > 2;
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

}  // namespace

Residual LeftOutResidual(const ExactMoments& moments, double x, double y, int pair) {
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
    for (const ExcludedPair& left : excluded) fitted.push_back(LeftOutResidual(moments, left.x, left.y, left.pair));
    std::stable_sort(fitted.begin(), fitted.end(), [](const Residual& a, const Residual& b) { return a.pair < b.pair; });
    return fitted;
}

FitIntervals ComputeFitIntervals(const StudentT& distribution, const RegressionState& state,
                                 const ExactMoments& moments, double level) {
    const WorkingPrecision precision;
    const Spread s = SpreadOf(moments);
    FitIntervals result;
    result.model = moments.model;
    result.n = moments.n;
    result.freedom = s.freedom;
    const Real t = TQuantile(distribution, result.freedom, level);
    result.tQuantile = Text(t);
    const Real sa = s.syx / sqrt(s.sxx);
    result.aInterval = Symmetric(s.a, t * sa);
    if (moments.model.IsDefault()) {
        const Real sb = sa * sqrt(s.sxx / moments.n + s.meanX * s.meanX);  // √(Σx²/n) = √(Sxx/n + x̄²)
        result.bInterval = Symmetric(s.b, t * sb);
    } else if (!moments.model.throughOrigin) {
        const Real sb = s.syx * sqrt(s.inverseWeights + s.meanX * s.meanX / s.sxx);
        result.bInterval = Symmetric(s.b, t * sb);
    } else {
        result.bInterval = NoFigure;  // b = 0 is not estimated
    }
    if (s.line.sse == 0) {
        result.aTValue = result.aPValue = "–";
    } else {
        const Real tValue = s.a / sa;
        result.aTValue = Text(tValue);
        result.aPValue = Text(2 * UpperTail(distribution, result.freedom, abs(tValue)));
    }
    const mpz_class& X = moments.X;
    const mpz_class& Y = moments.Y;
    const Real r = Y == 0 ? Real(0) : ToReal(moments.Z) / sqrt(ToReal(X) * ToReal(Y));
    result.r = FormatFixed(static_cast<long double>(r));  // within [−1, 1]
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
    result.residuals.reserve(static_cast<std::size_t>(moments.n));
    std::vector<Real> exactResiduals;  // y − ŷ at the working precision, for the diagnostics
    exactResiduals.reserve(static_cast<std::size_t>(moments.n));
    if (!moments.model.IsDefault()) {
        // Under another model from the exact line: ŷ and y − ŷ as rationals,
        // each rounded once.
        for (int i = 1; i <= moments.n; ++i) {
            const mpq_class fitted = s.line.At(mpq_class(state.XData[i]));
            const mpq_class residual = mpq_class(state.YData[i]) - fitted;
            RoundedValue shownFit = Rounded(fitted), shownResidual = Rounded(residual);
            result.residuals.push_back({state.XData[i], state.YData[i], static_cast<double>(shownFit.value),
                                        static_cast<double>(shownResidual.value), std::move(shownFit.text),
                                        std::move(shownResidual.text), {}, {}, {}});
            exactResiduals.push_back(ToReal(residual));
        }
    } else {
        for (int i = 1; i <= moments.n; ++i) {
            const mpz_class fitted = fittedBase + slope * (n * InUnits(state.XData[i], sums.xUnit) - sums.x);
            const mpz_class residual = denominator * InUnits(state.YData[i], sums.yUnit) - fitted;
            RoundedValue shownFit = rounded(fitted), shownResidual = rounded(residual);
            result.residuals.push_back({state.XData[i], state.YData[i], static_cast<double>(shownFit.value),
                                        static_cast<double>(shownResidual.value), std::move(shownFit.text),
                                        std::move(shownResidual.text), {}, {}, {}});
            Real exact;
            mpfr_set_z(exact.backend().data(), residual.get_mpz_t(), MPFR_RNDN);
            mpfr_div_z(exact.backend().data(), exact.backend().data(), denominator.get_mpz_t(), MPFR_RNDN);
            mpfr_mul_2si(exact.backend().data(), exact.backend().data(), sums.yUnit, MPFR_RNDN);
            exactResiduals.push_back(std::move(exact));
        }
    }
    AddDiagnostics(state, moments, s, exactResiduals, result.residuals);
    for (std::size_t i = 0; i < result.residuals.size(); ++i) result.residuals[i].pair = static_cast<int>(i + 1);
    return result;
}

QuestionIntervals ComputeQuestionIntervals(const StudentT& distribution, const ExactMoments& moments, double level,
                                           std::optional<std::string_view> xText,
                                           std::optional<std::string_view> yText) {
    // The texts first: a text that is no number stops before any figure.
    const std::optional<mpq_class> x =
        xText ? std::optional(ParseNumberExactly(*xText).exact.Value()) : std::nullopt;
    const std::optional<mpq_class> y =
        yText ? std::optional(ParseNumberExactly(*yText).exact.Value()) : std::nullopt;
    QuestionIntervals result;
    if (!x && !y) return result;
    const WorkingPrecision precision;
    const Spread s = SpreadOf(moments);
    const Real t = TQuantile(distribution, s.freedom, level);
    const Weighting weighting = moments.model.weighting;
    if (x) {
        const Real fitted = ToReal(s.line.At(*x)), dx = ToReal(*x - s.line.meanX);
        const Real spread = dx * dx / s.sxx + s.inverseWeights;
        result.yConfidence = Symmetric(fitted, t * s.syx * sqrt(spread));
        // A new observation at x has the weight of its x, or of its ŷ.
        const std::optional<Real> weight = WeightAt(weighting, WeightsReadX(weighting) ? ToReal(*x) : fitted);
        result.yPrediction = weight ? Symmetric(fitted, t * s.syx * sqrt(1 / *weight + spread)) : NoFigure;
    }
    if (y && s.line.a != 0) {
        // Fieller: the x with (c − a·d)² ≤ t²·syx²·(1/w + 1/Σw + d²/Sxx),
        // where d = x − x̄ and c = y − ȳ (1/Σw is 1/n without weights, 0
        // through the origin; w the new observation's weight, 1 without
        // weights, at y for the y-weights and at x̂ for the x-weights), are
        // the d with
        //   A·d² − 2·a·c·d + c² − t²·syx²·(1/w + 1/Σw) ≤ 0,  A = a² − t²·syx²/Sxx
        // = a²·(1 − g), g = (t-quantile / t-value)². For A > 0 (the slope is
        // significant) that is the interval between the roots
        //   d = (a·c ∓ t·syx·√(c²/Sxx + A·(1/w + 1/Σw))) / A;
        // otherwise it is unbounded: two half-lines or the whole line.
        const Real c = ToReal(*y - s.line.meanY);
        const Real ts = t * s.syx;
        const Real A = s.a * s.a - ts * ts / s.sxx;
        const Real estimate = ToReal(s.line.meanX + (*y - s.line.meanY) / s.line.a);
        const std::optional<Real> weight = WeightAt(weighting, WeightsReadX(weighting) ? estimate : ToReal(*y));
        IntervalFigure figure;
        if (!weight) {
            figure = NoFigure;
        } else if (A > 0) {
            const Real own = weighting == Weighting::None ? Real(1) : 1 / *weight;
            const Real root = ts * sqrt(c * c / s.sxx + A * (own + s.inverseWeights));
            const Real low = s.meanX + (s.a * c - root) / A, high = s.meanX + (s.a * c + root) / A;
            figure = {Ends(low, high), "x̂ = " + Text(estimate, DigitsToTellApart(low, high))};
        } else {
            figure = {UnboundedSet, {}};
        }
        result.xPrediction = figure;
    }
    return result;
}

NormalQuantilePlot NormalQuantiles(const StudentT& distribution, const std::vector<Residual>& residuals) {
    // The plot is drawn, not read digit by digit: binary64's 17 digits, with
    // a guard, where the working precision took 12 ms a quantile.
    const WorkingPrecision precision(20);
    NormalQuantilePlot plot;
    for (std::size_t i = 0; i < residuals.size(); ++i)
        if (residuals[i].studentized)
            plot.points.push_back({0, *residuals[i].studentized, residuals[i].pair ? residuals[i].pair : static_cast<int>(i + 1)});
    std::stable_sort(plot.points.begin(), plot.points.end(),
                     [](const QuantilePoint& a, const QuantilePoint& b) { return a.sample < b.sample; });
    const int n = static_cast<int>(plot.points.size());
    const auto normal = [&distribution](const Real& p) {
        Real z;
        distribution.normalQuantile(z.backend().data(), p.backend().data());
        return z;
    };
    for (int i = 0; i < n; ++i)
        plot.points[static_cast<std::size_t>(i)].theoretical =
            static_cast<double>(normal((Real(i + 1) - Real(3) / 8) / (Real(n) + Real(1) / 4)));
    if (n < 2) return plot;
    // Type 7 quartiles of the sorted sample: at h = (n − 1)·q, between the
    // values at ⌊h⌋ and ⌊h⌋ + 1.
    const auto quartile = [&plot, n](double q) {
        const double h = (n - 1) * q;
        const int below = static_cast<int>(h);
        const double low = plot.points[static_cast<std::size_t>(below)].sample;
        const double high = plot.points[static_cast<std::size_t>(std::min(below + 1, n - 1))].sample;
        return low + (h - below) * (high - low);
    };
    const double z1 = static_cast<double>(normal(Real(1) / 4)), z3 = static_cast<double>(normal(Real(3) / 4));
    const double q1 = quartile(0.25), q3 = quartile(0.75);
    plot.slope = (q3 - q1) / (z3 - z1);
    plot.intercept = q1 - plot.slope * z1;
    return plot;
}

IntervalStatistics ComputeIntervals(const StudentT& distribution, const RegressionState& state,
                                    const ExactMoments& moments, double level, std::optional<std::string_view> xText,
                                    std::optional<std::string_view> yText) {
    IntervalStatistics result;
    static_cast<QuestionIntervals&>(result) = ComputeQuestionIntervals(distribution, moments, level, xText, yText);
    static_cast<FitIntervals&>(result) = ComputeFitIntervals(distribution, state, moments, level);
    return result;
}

std::vector<BandPoint> ConfidenceBand(const StudentT& distribution, const RegressionState& state,
                                      const ExactMoments& moments, double level, int points) {
    const WorkingPrecision precision;
    const Spread s = SpreadOf(moments);
    const Real t = TQuantile(distribution, s.freedom, level);
    double lowest = state.XData[1], highest = state.XData[1];
    for (int i = 2; i <= moments.n; ++i) {
        lowest = std::min(lowest, state.XData[i]);
        highest = std::max(highest, state.XData[i]);
    }
    std::vector<BandPoint> band;
    const Real from = lowest, span = Real(highest) - Real(lowest);
    for (int k = 0; k < points; ++k) {
        const Real x = from + span * k / (points - 1);
        const Real dx = x - s.meanX;
        const Real fitted = s.meanY + s.a * dx;
        const Real half = t * s.syx * sqrt(s.inverseWeights + dx * dx / s.sxx);
        const double lower = static_cast<double>(fitted - half), upper = static_cast<double>(fitted + half);
        if (std::isfinite(lower) && std::isfinite(upper)) band.push_back({static_cast<double>(x), lower, upper});
    }
    return band;
}

}  // namespace engine
