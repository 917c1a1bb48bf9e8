#include "interval_statistics.h"

#include <boost/multiprecision/mpfr.hpp>
#include <gmpxx.h>

#include "exact_decimal.h"
#include "number_text.h"

namespace engine {

namespace {

// The precision is set when the figures are computed, not fixed in the type,
// as the t distribution's library expects.
using Real = boost::multiprecision::mpfr_float;
constexpr unsigned RealDigits = 80;  // 267 bits, as Boost counts them

// The working precision for one computation, and the one before it back.
class WorkingPrecision {
public:
    WorkingPrecision() : saved_(Real::default_precision()) { Real::default_precision(RealDigits); }
    // MPFR keeps the constants it computed (π, log 2) for later calls; they
    // are let go with the computation.
    ~WorkingPrecision() {
        Real::default_precision(saved_);
        mpfr_free_cache();
    }
    WorkingPrecision(const WorkingPrecision&) = delete;
    WorkingPrecision& operator=(const WorkingPrecision&) = delete;

private:
    unsigned saved_;
};

Real ToReal(const mpz_class& value) { return Real(value.get_str()); }
Real ToReal(const mpq_class& value) { return ToReal(value.get_num()) / ToReal(value.get_den()); }

// Rounded once to extended, as the display expects.
std::string Text(const Real& value) { return FormatScientific(static_cast<long double>(value)); }
std::string Interval(const Real& centre, const Real& half) {
    return "[" + Text(centre - half) + "; " + Text(centre + half) + "]";
}

mpq_class Scaled(const mpz_class& value, long exponent) {
    mpq_class scaled(value);
    if (exponent >= 0)
        mpq_mul_2exp(scaled.get_mpq_t(), scaled.get_mpq_t(), static_cast<mp_bitcnt_t>(exponent));
    else
        mpq_div_2exp(scaled.get_mpq_t(), scaled.get_mpq_t(), static_cast<mp_bitcnt_t>(-exponent));
    return scaled;
}

// The exact line and spread of the pairs, from their exact moments.
struct ExactLine {
    int n = 0;
    mpq_class a, b, meanX, meanY, sxx;  // sxx = Σ(x − x̄)²
    Real syx;                            // √(SSE / (n − 2))
    Real r;
    bool perfect = false;                // SSE = 0
};

ExactLine LineOf(const ExactMoments& moments) {
    const ExactSums& s = moments.sums;
    const mpz_class &X = moments.X, &Y = moments.Y, &Z = moments.Z, &D = moments.D;
    ExactLine line;
    line.n = moments.n;
    const mpz_class n = moments.n;
    line.a = Scaled(Z, s.yUnit - s.xUnit) / mpq_class(X);
    line.meanX = Scaled(s.x, s.xUnit) / mpq_class(n);
    line.meanY = Scaled(s.y, s.yUnit) / mpq_class(n);
    line.b = line.meanY - line.a * line.meanX;
    line.sxx = Scaled(X, 2 * s.xUnit) / mpq_class(n);
    line.perfect = D == 0;
    const mpq_class sse = Scaled(D, 2 * s.yUnit) / mpq_class(n * X);
    line.syx = sqrt(ToReal(sse) / (moments.n - 2));
    line.r = Y == 0 ? Real(0) : ToReal(Z) / sqrt(ToReal(X) * ToReal(Y));
    return line;
}

// The two-sided quantile: P(|T| > t) = 1 − level.
Real TQuantile(const StudentT& distribution, int freedom, double level) {
    const Real tail = (1 - Real(level)) / 2;
    Real t;
    distribution.upperQuantile(t.backend().data(), freedom, tail.backend().data());
    return t;
}

Real UpperTail(const StudentT& distribution, int freedom, const Real& value) {
    Real tail;
    distribution.upperTail(tail.backend().data(), freedom, value.backend().data());
    return tail;
}

}  // namespace

IntervalStatistics ComputeIntervals(const StudentT& distribution, const RegressionState& state,
                                    const ExactMoments& moments, double level, std::optional<std::string_view> xText,
                                    std::optional<std::string_view> yText) {
    const WorkingPrecision precision;
    const ExactLine line = LineOf(moments);
    IntervalStatistics result;
    result.n = line.n;
    result.freedom = line.n - 2;
    const Real t = TQuantile(distribution, result.freedom, level);
    result.tQuantile = Text(t);
    const Real a = ToReal(line.a), b = ToReal(line.b), sxx = ToReal(line.sxx), meanX = ToReal(line.meanX);
    const Real sa = line.syx / sqrt(sxx);
    const Real sb = sa * sqrt(sxx / line.n + meanX * meanX);  // √(Σx²/n) = √(Sxx/n + x̄²)
    result.aInterval = Interval(a, t * sa);
    result.bInterval = Interval(b, t * sb);
    if (line.perfect) {
        result.aTValue = result.aPValue = "–";
    } else {
        const Real tValue = a / sa;
        result.aTValue = Text(tValue);
        result.aPValue = Text(2 * UpperTail(distribution, result.freedom, abs(tValue)));
    }
    result.r = FormatFixed(static_cast<long double>(line.r));
    if (xText) {
        const mpq_class x = ParseNumberExactly(*xText).exact.Value();
        const Real fitted = ToReal(line.a * x + line.b), dx = ToReal(x - line.meanX);
        const Real spread = dx * dx / sxx + Real(1) / line.n;
        result.yConfidence = Interval(fitted, t * line.syx * sqrt(spread));
        result.yPrediction = Interval(fitted, t * line.syx * sqrt(1 + spread));
    }
    if (yText && line.a != 0) {
        const mpq_class y = ParseNumberExactly(*yText).exact.Value();
        const Real estimate = ToReal((y - line.b) / line.a), dy = ToReal(y - line.meanY);
        const Real half = t * line.syx / abs(a) * sqrt(1 + Real(1) / line.n + dy * dy / (a * a * sxx));
        result.xPrediction = Interval(estimate, half);
    }
    for (int i = 1; i <= line.n; ++i) {
        const mpq_class x = ExactValue(state.XData[i]), y = ExactValue(state.YData[i]);
        const mpq_class fitted = line.a * x + line.b, residual = y - fitted;
        long double fittedValue = 0, residualValue = 0;
        RoundToExtended(fitted, fittedValue);
        RoundToExtended(residual, residualValue);
        result.residuals.push_back({state.XData[i], state.YData[i], static_cast<double>(fittedValue),
                                    static_cast<double>(residualValue), FormatScientific(fittedValue),
                                    FormatScientific(residualValue)});
    }
    return result;
}

std::vector<BandPoint> ConfidenceBand(const StudentT& distribution, const RegressionState& state,
                                      const ExactMoments& moments, double level, int points) {
    const WorkingPrecision precision;
    const ExactLine line = LineOf(moments);
    const Real t = TQuantile(distribution, line.n - 2, level);
    const double a = static_cast<double>(ToReal(line.a)), b = static_cast<double>(ToReal(line.b));
    const double meanX = static_cast<double>(ToReal(line.meanX)), sxx = static_cast<double>(ToReal(line.sxx));
    const double scale = static_cast<double>(t * line.syx);
    double lowest = state.XData[1], highest = state.XData[1];
    for (int i = 2; i <= line.n; ++i) {
        lowest = std::min(lowest, state.XData[i]);
        highest = std::max(highest, state.XData[i]);
    }
    std::vector<BandPoint> band;
    for (int k = 0; k < points; ++k) {
        const double x = lowest + (highest - lowest) * k / (points - 1);
        const double half = scale * std::sqrt(1.0 / line.n + (x - meanX) * (x - meanX) / sxx);
        band.push_back({x, a * x + b - half, a * x + b + half});
    }
    return band;
}

}  // namespace engine
