/*
 * Draws the calibration data into five line series of one chart, on the screen or into a painter.
 * The constructor makes and styles the series once, and Show then refills them with every new data
 * set. PaintCalibrationPlot takes the same way with a chart of its own, so that the report's
 * figure matches the window's.
 */
#include "ui/calibration_plot.h"

#include "ui/platform/tchart.h"
#include "ui/platform/tlineseries.h"

namespace {

const QColor BandColor(0xF0, 0x90, 0x90);

}  // namespace

CalibrationSeries::CalibrationSeries(platform::TChart* chart)
    : chart(chart),
      points(new platform::TLineSeries(chart)),
      excluded(new platform::TLineSeries(chart)),
      curve(new platform::TLineSeries(chart)),
      lower(new platform::TLineSeries(chart)),
      upper(new platform::TLineSeries(chart)) {
    chart->SetAxisTitles(QStringLiteral("x"), QStringLiteral("y"), QFont(), Qt::black);
    points->SetLineVisible(false);
    points->SetMarkers(3, 1, Qt::black);
    points->SetColor(QColor(0xC0, 0xC0, 0xC0));
    excluded->SetLineVisible(false);
    excluded->SetMarkers(3, 1, QColor(0x80, 0x80, 0x80));
    excluded->SetColor(Qt::transparent);
    curve->SetColor(Qt::red);
    curve->SetLineVisible(true);
    for (platform::TLineSeries* band : {lower, upper}) {
        band->SetColor(BandColor);
        band->SetLineVisible(true);
    }
}

void CalibrationSeries::Show(const CalibrationPlotData& data) {
    // All five are emptied first, so default data leaves an empty plot.
    for (platform::TLineSeries* series : {points, excluded, curve, lower, upper}) series->Clear();
    for (const auto& [x, y] : data.points) points->AddXY(x, y);
    for (const auto& [x, y] : data.excluded) excluded->AddXY(x, y);
    for (const engine::CurvePoint& point : data.curve) {
        curve->AddXY(point.x, point.y);
        // Without a band the two limits stay empty, as cleared above; the points' lower and upper
        // values are then not read.
        if (!data.band) continue;
        lower->AddXY(point.x, point.lower);
        upper->AddXY(point.x, point.upper);
    }
    chart->SetTitle(data.title, QFont(), Qt::black);
    chart->replot();
}

void PaintCalibrationPlot(QCPPainter& painter, const QRect& target, const CalibrationPlotData& data,
                          const QString& decimal, const QString& group) {
    platform::TChart chart(nullptr);
    chart.resize(640, 360);
    // Set before Show, which already replots.
    chart.SetSeparators(decimal, group);
    // The temporary holds plain pointers and deletes nothing: its series are still there for
    // PaintInto.
    CalibrationSeries(&chart).Show(data);
    chart.PaintInto(painter, target);
}
