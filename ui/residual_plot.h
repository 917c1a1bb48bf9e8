#pragma once
// The residuals against x, grey points and the red zero line, as the
// statistics window and the report draw them. Pairs left out of the fit are
// hollow grey circles; the points the diagnostics mark are marked.

#include <vector>

#include "engine/interval_statistics.h"

namespace platform {
class TChart;
class TLineSeries;
}

struct ResidualSeries {
    // The chart titled and its series made.
    explicit ResidualSeries(platform::TChart* chart);
    // The points in place of the ones shown; the chart is not replotted.
    void Show(const std::vector<engine::Residual>& residuals);

    platform::TLineSeries* points;
    platform::TLineSeries* zero;
    platform::TLineSeries* excluded;
};
