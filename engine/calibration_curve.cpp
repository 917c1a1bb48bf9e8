/*
 * Samples the fitted line or quadratic at evenly spaced x and puts a prediction band around each
 * point. Both branches share the x range and the 1/m term, then part ways: the line takes
 * everything from the moments, while the quadratic adds a pass over the x values for its leverage.
 * State arrays count from 1, and count must be at least 2 because the spacing divides by count −
 * 1.
 */
#include "calibration_curve.h"

#include <algorithm>
#include <cmath>

#include "exact_decimal.h"
#include "exact_line.h"
#include "quadratic_fit.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

std::vector<CurvePoint> CalibrationCurve(const Distributions& distribution, const RegressionState& state,
                                         const ExactMoments& moments, const CalibrationSettings& settings,
                                         bool quadratic, int count, std::optional<double> from) {
    const int n = moments.n;
    double lowest = state.XData[1], highest = lowest;
    for (int i = 1; i <= n; ++i) {
        lowest = std::min(lowest, state.XData[i]);
        highest = std::max(highest, state.XData[i]);
    }
    // Only ever widens the range to the left: with standards from 1 to 9, −2 starts the curve at
    // −2, while 4 changes nothing.
    if (from && *from < lowest) lowest = *from;
    std::vector<CurvePoint> curve;
    // The scatter of the mean of m new measurements; without this term the band would cover the
    // fitted function alone.
    const double own = 1.0 / settings.m;
    if (!quadratic) {
        const ExactLine line = LineOf(moments);
        const double a = line.a.get_d(), meanX = line.meanX.get_d(), meanY = line.meanY.get_d(), qx = line.sxx.get_d();
        const double sy = std::sqrt(line.sse.get_d() / (n - 2));
        const double t = static_cast<double>(TQuantile(distribution, n - 2, 1 - settings.alpha));
        for (int i = 0; i < count; ++i) {
            const double x = lowest + (highest - lowest) * i / (count - 1);
            const double y = meanY + a * (x - meanX);
            const double half = t * sy * std::sqrt(own + 1.0 / n + (x - meanX) * (x - meanX) / qx);
            curve.push_back({x, y, y - half, y + half});
        }
        return curve;
    }
    const std::optional<ExactQuadratic> fit = n >= 4 ? FitQuadratic(state, moments) : std::nullopt;
    if (!fit) return curve;
    // The leverage from the inverse normal matrix of x centred on x̄, which
    // keeps binary64 well conditioned.
    double meanX = 0;
    for (int i = 1; i <= n; ++i) meanX += state.XData[i];
    meanX /= n;
    // S[k] becomes Σ(x − x̄)^k, so S[0] is n.
    double S[5] = {};
    for (int i = 1; i <= n; ++i) {
        const double d = state.XData[i] - meanX;
        double power = 1;
        for (double& sum : S) {
            sum += power;
            power *= d;
        }
    }
    const double m[3][3] = {{S[0], S[1], S[2]}, {S[1], S[2], S[3]}, {S[2], S[3], S[4]}};
    // The adjugate, already transposed, so that dividing by det gives the inverse. For x = 1, 2,
    // 3, 4 the sums are 4, 0, 5, 0, 10.25, det is 80 and h at x̄ is 51.25/80 ≈ 0.64.
    const double cof[3][3] = {{m[1][1] * m[2][2] - m[1][2] * m[2][1], m[0][2] * m[2][1] - m[0][1] * m[2][2],
                               m[0][1] * m[1][2] - m[0][2] * m[1][1]},
                              {m[1][2] * m[2][0] - m[1][0] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
                               m[0][2] * m[1][0] - m[0][0] * m[1][2]},
                              {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
                               m[0][0] * m[1][1] - m[0][1] * m[1][0]}};
    const double det = m[0][0] * cof[0][0] + m[0][1] * cof[1][0] + m[0][2] * cof[2][0];
    const double c0 = fit->c0.get_d(), c1 = fit->c1.get_d(), c2 = fit->c2.get_d();
    const double sy = std::sqrt(fit->sse.get_d() / (n - 3));
    const double t = static_cast<double>(TQuantile(distribution, n - 3, 1 - settings.alpha));
    for (int i = 0; i < count; ++i) {
        const double x = lowest + (highest - lowest) * i / (count - 1), d = x - meanX;
        const double v[3] = {1, d, d * d};
        double h = 0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) h += v[r] * cof[r][c] / det * v[c];
        // The coefficients belong to the uncentred x, the leverage to d; both fit together because
        // shifting x leaves the leverage unchanged.
        const double y = c0 + c1 * x + c2 * x * x;
        // Rounding can push a tiny h below zero, which must not narrow the band.
        const double half = t * sy * std::sqrt(own + std::max(h, 0.0));
        curve.push_back({x, y, y - half, y + half});
    }
    return curve;
}

}  // namespace engine
