#include "regression.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "model_fit.h"
#include "one_pass_filter.h"
#include "one_pass_formulas.h"
#include "true_statistics.h"

namespace engine {

namespace {

using Extended = long double;

static_assert(std::numeric_limits<double>::is_iec559, "a binary64 store must overflow to infinity");

// Σx, Σy, Σx·y, Σx², Σy² over pairs 1..n, each sum rounded to binary64 by
// store() after every addition.
template <class Store>
void SumPairs(const RegressionState& state, double& sumX, double& sumY, double& sumXY, double& sumXX,
              double& sumYY, Store store) {
    for (int i = 1; i <= state.PairCount; ++i) {
        const Extended x = state.XData[i];
        const Extended y = state.YData[i];
        sumX = store(sumX + x);
        sumY = store(sumY + y);
        sumXY = store(x * y + sumXY);
        sumXX = store(x * x + sumXX);
        sumYY = store(y * y + sumYY);
    }
}

// The five sums in pair order. They run unchecked first: one that overflows
// becomes infinite (or NaN, once infinities of both signs meet) and stays
// so. Only then are they redone store by store, so that the first store that
// fails stops the loop with the earlier ones kept.
void AccumulateSums(RegressionState& state) {
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0, sumYY = 0;
    SumPairs(state, sumX, sumY, sumXY, sumXX, sumYY, [](Extended sum) { return static_cast<double>(sum); });
    if (std::isfinite(sumX) && std::isfinite(sumY) && std::isfinite(sumXY) && std::isfinite(sumXX) &&
        std::isfinite(sumYY)) {
        state.SumX = sumX;
        state.SumY = sumY;
        state.SumXY = sumXY;
        state.SumXX = sumXX;
        state.SumYY = sumYY;
        return;
    }
    SumPairs(state, state.SumX, state.SumY, state.SumXY, state.SumXX, state.SumYY, StoreBinary64);
}

// Equal x leave no slope at all, however the means rounded: the slope's
// divisor counts as exactly zero, so the error is that of a division by an
// exact zero: EInvalidOp when the covariance is zero too, else EZeroDivide.
[[noreturn]] void RaiseNoSlope(Extended covariance) {
    if (covariance == 0.0L) throw EInvalidOp();
    throw EZeroDivide();
}

using DisplayFormat = std::string (*)(long double);

// A result's one-pass value is stored when its formula succeeds and shows the
// digits of the true value; otherwise the true value is. A true value beyond
// the binary64 range cannot be stored at all.
template <class OnePass>
void StoreCertified(double& field, OnePass onePass, const TrueValue& truth, DisplayFormat format) {
    if (!truth.fits) throw EOverflow();
    try {
        const double candidate = StoreBinary64(onePass());
        if (candidate == truth.value || format(candidate) == format(truth.value)) {
            field = candidate;
            return;
        }
    } catch (const Exception&) {  // the formula fails where the true value exists
    }
    field = truth.value;
}

// Qx, Qy and Qxy keep their one-pass values whenever those can be computed.
template <class OnePass>
void StoreOnePassOrTrue(double& field, OnePass onePass, const TrueValue& truth) {
    try {
        field = StoreBinary64(onePass());
        return;
    } catch (const Exception&) {
    }
    if (!truth.fits) throw EOverflow();
    field = truth.value;
}

// The sums and means, stored as the pass forms them; the sums as they were
// before they became means.
OnePassSums SumsAndMeans(RegressionState& state);
void StoreFigures(RegressionState& state, const OnePassFigures& figures);
// Each figure from the exact moments: the one-pass value where it shows the
// true digits, the true value otherwise.
void DecideExactly(RegressionState& state, ExactMoments& moments);

}  // namespace

void ComputeRegression(RegressionState& state) {
    std::optional<ExactMoments> moments;
    ComputeRegression(state, moments);
}

void ComputeRegression(RegressionState& state, ExactMoments& moments, const Model& model) {
    if (model.IsDefault())
        ComputeRegression(state, moments);
    else
        ComputeModelRegression(state, moments, model);
}

void ComputeRegression(RegressionState& state, ExactMoments& moments) {
    std::optional<ExactMoments> made;
    ComputeRegression(state, made);
    moments = made ? std::move(*made) : MomentsOf(state);
}

void ComputeRegression(RegressionState& state, std::optional<ExactMoments>& moments) {
    moments.reset();
    const OnePassSums sums = SumsAndMeans(state);
    // Where the bounds prove the one-pass digits, they are what the exact
    // comparison would keep; no exact sum is needed.
    if (const std::optional<OnePassFigures> figures = CertifiedOnePass(state, sums)) {
        StoreFigures(state, *figures);
        return;
    }
    DecideExactly(state, moments.emplace());
}

void ComputeRegressionUncertified(RegressionState& state) {
    SumsAndMeans(state);
    StoreFigures(state, OnePassOnly(state));
}

void ComputeRegressionExactly(RegressionState& state, ExactMoments& moments) {
    SumsAndMeans(state);
    DecideExactly(state, moments);
}

namespace {

OnePassSums SumsAndMeans(RegressionState& state) {
    EstablishNumericEnvironment();
    const int n = state.PairCount;
    ClearStatistics(state);
    AccumulateSums(state);
    const OnePassSums sums{state.SumX, state.SumY, state.SumXY, state.SumXX, state.SumYY};

    // Means as products with the reciprocal of n, not quotients by n.
    const Extended reciprocal = 1.0L / n;
    state.SumX = StoreBinary64(reciprocal * state.SumX);
    state.SumY = StoreBinary64(reciprocal * state.SumY);
    state.SumXY = StoreBinary64(reciprocal * state.SumXY);
    state.SumXX = StoreBinary64(reciprocal * state.SumXX);
    state.SumYY = StoreBinary64(reciprocal * state.SumYY);
    return sums;
}

void StoreFigures(RegressionState& state, const OnePassFigures& f) {
    state.a = f.a;
    state.b = f.b;
    state.rr = f.rr;
    state.Qx = f.Qx;
    state.Qy = f.Qy;
    state.Qxy = f.Qxy;
    state.syx = f.syx;
    state.sa = f.sa;
    state.sb = f.sb;
}

void DecideExactly(RegressionState& state, ExactMoments& moments) {
    const one_pass::Means m = one_pass::MeansOf(state);
    moments = MomentsOf(state);
    const TrueStatistics truth = ComputeTrueStatistics(moments);
    if (!truth.slopeDefined) RaiseNoSlope(m.covariance);
    StoreCertified(state.a, [&] { return one_pass::Slope(m); }, truth.a, FormatScientific);
    StoreCertified(state.b, [&] { return one_pass::Intercept(m, state.a); }, truth.b, FormatScientific);
    // For constant y rr is 0/0.
    if (!truth.rrDefined) throw EInvalidOp();
    StoreCertified(state.rr, [&] { return one_pass::Determination(m); }, truth.rr, FormatFixed);
    StoreOnePassOrTrue(state.Qx, [&] { return one_pass::Qx(m); }, truth.Qx);
    StoreOnePassOrTrue(state.Qy, [&] { return one_pass::Qy(m); }, truth.Qy);
    StoreOnePassOrTrue(state.Qxy, [&] { return one_pass::Qxy(m); }, truth.Qxy);
    StoreCertified(
        state.syx, [&] { return one_pass::StandardError(state.Qx, state.Qy, state.Qxy, state.PairCount); }, truth.syx,
        FormatScientific);
    StoreCertified(state.sa, [&] { return one_pass::SlopeError(state.syx, state.Qx); }, truth.sa, FormatScientific);
    StoreCertified(state.sb, [&] { return one_pass::InterceptError(state.SumXX, state.sa); }, truth.sb, FormatScientific);
}

}  // namespace

}  // namespace engine
