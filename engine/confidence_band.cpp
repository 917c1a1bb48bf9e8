/*
 * Evaluates the fitted line at evenly spaced x and adds the half-width of its confidence band,
 * working in Real and rounding to binary64 only at the end. Needs at least two points, since the
 * spacing divides by points − 1.
 */
#include "confidence_band.h"

#include <algorithm>
#include <cmath>

#include "line_spread.h"
#include "working_precision.h"

namespace engine {

using namespace working_precision;

std::vector<BandPoint> ConfidenceBand(const Distributions& distribution, const RegressionState& state,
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
    // Subtracted as Real, because in binary64 a range from −1e308 to 1e308 would overflow.
    const Real from = lowest, span = Real(highest) - Real(lowest);
    for (int k = 0; k < points; ++k) {
        const Real x = from + span * k / (points - 1);
        const Real dx = x - s.meanX;
        const Real fitted = s.meanY + s.a * dx;
        const Real half = t * s.syx * sqrt(s.inverseWeights + dx * dx / s.sxx);
        const double lower = static_cast<double>(fitted - half), upper = static_cast<double>(fitted + half);
        // Skipped points make the result shorter than asked, so an index into it need not match k.
        if (std::isfinite(lower) && std::isfinite(upper)) band.push_back({static_cast<double>(x), lower, upper});
    }
    return band;
}

}  // namespace engine
