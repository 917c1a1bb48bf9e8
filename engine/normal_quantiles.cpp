#include "normal_quantiles.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace engine {

namespace {

// The plotting positions' quantiles depend on n alone, and every fit of the
// same number of pairs asks for the same ones: they are kept, per
// distribution function and n, with the quartiles' z at the end. The plot is
// drawn, not read digit by digit: the library's binary64 quantile is within
// a few units of the last place, far below a pixel, where MPFR at 20 digits
// took 0,1 ms a quantile (a first opening at a new n waited 150 ms).
std::shared_ptr<const std::vector<double>> PositionQuantiles(const Distributions& distribution, int n) {
    using Key = std::tuple<std::uintptr_t, int>;
    static std::mutex guard;
    static std::map<Key, std::shared_ptr<const std::vector<double>>> known;
    const Key key{reinterpret_cast<std::uintptr_t>(distribution.plotNormalQuantile), n};
    {
        const std::lock_guard lock(guard);
        if (const auto found = known.find(key); found != known.end()) return found->second;
    }
    auto quantiles = std::make_shared<std::vector<double>>();
    quantiles->reserve(static_cast<std::size_t>(n) + 2);
    for (int i = 0; i < n; ++i) quantiles->push_back(distribution.plotNormalQuantile((i + 1 - 0.375) / (n + 0.25)));
    quantiles->push_back(distribution.plotNormalQuantile(0.25));
    quantiles->push_back(distribution.plotNormalQuantile(0.75));
    const std::lock_guard lock(guard);
    return known.emplace(key, std::move(quantiles)).first->second;
}

}  // namespace

NormalQuantilePlot NormalQuantiles(const Distributions& distribution, const std::vector<Residual>& residuals) {
    NormalQuantilePlot plot;
    for (std::size_t i = 0; i < residuals.size(); ++i)
        if (residuals[i].studentized)
            plot.points.push_back({0, *residuals[i].studentized, residuals[i].pair ? residuals[i].pair : static_cast<int>(i + 1)});
    std::stable_sort(plot.points.begin(), plot.points.end(),
                     [](const QuantilePoint& a, const QuantilePoint& b) { return a.sample < b.sample; });
    const int n = static_cast<int>(plot.points.size());
    const std::shared_ptr<const std::vector<double>> z = PositionQuantiles(distribution, n);
    for (int i = 0; i < n; ++i) plot.points[static_cast<std::size_t>(i)].theoretical = (*z)[static_cast<std::size_t>(i)];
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
    const double z1 = (*z)[static_cast<std::size_t>(n)], z3 = (*z)[static_cast<std::size_t>(n) + 1];
    const double q1 = quartile(0.25), q3 = quartile(0.75);
    plot.slope = (q3 - q1) / (z3 - z1);
    plot.intercept = q1 - plot.slope * z1;
    return plot;
}

}  // namespace engine
