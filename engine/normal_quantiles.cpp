#include "normal_quantiles.h"

#include <algorithm>

#include "working_precision.h"

namespace engine {

using namespace working_precision;

NormalQuantilePlot NormalQuantiles(const Distributions& distribution, const std::vector<Residual>& residuals) {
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

}  // namespace engine
