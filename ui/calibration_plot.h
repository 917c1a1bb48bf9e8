#pragma once
// The calibration window's plot, as the window and the report draw it: the
// pairs (those left out hollow), the calibration function in red and its
// prediction band in light red; under standard addition the line back to
// its x-intercept, without a band.

#include <QRect>
#include <QString>
#include <utility>
#include <vector>

#include "engine/calibration_curve.h"

class QCPPainter;
namespace platform {
class TChart;
class TLineSeries;
}

struct CalibrationPlotData {
    QString title;
    std::vector<std::pair<double, double>> points, excluded;
    std::vector<engine::CurvePoint> curve;
    bool band = true;
};

struct CalibrationSeries {
    // The chart's series made and styled.
    explicit CalibrationSeries(platform::TChart* chart);
    // The data in place of what is shown, and the chart replotted.
    void Show(const CalibrationPlotData& data);

    platform::TChart* chart;
    platform::TLineSeries *points, *excluded, *curve, *lower, *upper;
};

// The plot drawn afresh as vectors into the rectangle, with the locale's
// separators: the report's figure.
void PaintCalibrationPlot(QCPPainter& painter, const QRect& target, const CalibrationPlotData& data,
                          const QString& decimal, const QString& group);
