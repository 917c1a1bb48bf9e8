#include "interval_statistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "exact_decimal.h"
#include "exact_line.h"
#include "line_spread.h"
#include "number_text.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

namespace {

// A figure the model cannot give at this point.
const IntervalFigure NoFigure{"–", {}};

}  // namespace


FitIntervals ComputeFitIntervals(const Distributions& distribution, const RegressionState& state,
                                 const ExactMoments& moments, double level) {
    const WorkingPrecision precision;
    const Spread s = SpreadOf(moments);
    FitIntervals result;
    result.model = moments.model;
    result.n = moments.n;
    result.freedom = s.freedom;
    const Real t = TQuantile(distribution, result.freedom, level);
    result.tQuantile = Text(t);
    const Real sa = SlopeError(s);
    result.aInterval = Symmetric(s.a, t * sa);
    const std::optional<Real> sb = InterceptError(s, moments.model, moments.n);
    result.bInterval = sb ? Symmetric(s.b, t * *sb) : NoFigure;  // b = 0 is not estimated through the origin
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
    result.residuals = ResidualsOf(state, moments);
    return result;
}

QuestionIntervals ComputeQuestionIntervals(const Distributions& distribution, const ExactMoments& moments, double level,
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


IntervalStatistics ComputeIntervals(const Distributions& distribution, const RegressionState& state,
                                    const ExactMoments& moments, double level, std::optional<std::string_view> xText,
                                    std::optional<std::string_view> yText) {
    IntervalStatistics result;
    static_cast<QuestionIntervals&>(result) = ComputeQuestionIntervals(distribution, moments, level, xText, yText);
    static_cast<FitIntervals&>(result) = ComputeFitIntervals(distribution, state, moments, level);
    return result;
}


}  // namespace engine
