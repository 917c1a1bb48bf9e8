#pragma once

#include <QColor>
#include <QFont>
#include <QVector>
#include <utility>
#include <qcustomplot.h>

namespace platform {

class TLineSeries;
class SpanTicker;

// A two-dimensional chart of line series on QCustomPlot. At every repaint
// each axis spans exactly the smallest to the largest value of all series on
// it; the drawing area is inset by the reach of the markers, so that markers
// at the extremes are drawn whole. An axis without points, or whose values
// are all equal, has a zero-width span and shows one label in its middle
// ("0" when empty). Labels are written "#,##0.###" with the separators
// set by SetSeparators() ("." and "," until then).
class TChart : public QCustomPlot {
    Q_OBJECT
public:
    struct Span {
        double minimum = 0;
        double maximum = 0;
        bool empty = true;
    };

    // How an axis draws its data: plotted = value · factor, and a tick t
    // stands for t · 10^exponent. The factor is 1 but for data whose
    // magnitude the chart library cannot draw directly.
    struct AxisScale {
        long double factor = 1;
        int exponent = 0;
    };

    explicit TChart(QWidget* parent);
    TChart(const TChart&) = delete;
    TChart& operator=(const TChart&) = delete;

    void SetTitle(const QString& text, const QFont& font, const QColor& color);
    void SetAxisTitles(const QString& bottom, const QString& left, const QFont& font, const QColor& color);
    // The two axis titles alone, their font and colour kept; and as they stand.
    void SetAxisLabels(const QString& bottom, const QString& left);
    std::pair<QString, QString> AxisLabels() const;
    void SetSeparators(const QString& decimal, const QString& group);
    // Margins around the drawing in percent of the chart's size.
    void SetMarginPercents(int top, int bottom, int left, int right);

    QVector<TLineSeries*> Series() const { return series_; }
    Span BottomSpan() const { return ComputeSpan(true); }
    Span LeftSpan() const { return ComputeSpan(false); }
    // The scales of the last replot.
    AxisScale BottomScale() const { return bottomScale_; }
    AxisScale LeftScale() const { return leftScale_; }
    // The tick labels the axes show now (after a replot).
    QVector<QString> BottomLabels() const;
    QVector<QString> LeftLabels() const;

    // One redraw at the next repaint, however often it is asked for.
    void Invalidate();
    // A redraw now where the chart shows; a hidden one (a tab behind
    // another) redraws when it is shown.
    void ReplotIfShown();

    // The series point whose marker is under a pixel of the chart (within a
    // few pixels), as (series, number in the order added); series without
    // markers are not looked at. {nullptr, -1} where there is none.
    std::pair<TLineSeries*, int> PointAt(const QPointF& pixel) const;

    // The chart as it shows, at scale times the screen's resolution.
    QImage ToImage(double scale) const;
    // The chart as it looks on screen, on a white background as a report
    // wants it: a PNG image at scale times the on-screen size (laid out as on
    // screen, then scaled; 100·scale dots per inch in its header), or an SVG
    // drawing or a PDF page at the on-screen size in points. The SVG names
    // each font with fallbacks ending in a generic family.
    enum class ImageFormat { Png, Svg, Pdf };
    bool WriteImage(QIODevice* device, ImageFormat format, double scale = 1);
    // The chart as vectors on white, filling the target: a report's figure.
    // It is laid out anew at the target's size, in pixels of the screen's
    // resolution, so that its texts print at their point sizes on any
    // device, as the report's own texts do.
    void PaintInto(QCPPainter& painter, const QRectF& target);
    // The background on screen; exports are drawn on white.
    void SetScreenBackground(const QColor& color);

signals:
    // The pointer rests on a point (index in the order added), or on none
    // (series nullptr); a click on a point.
    void PointHovered(platform::TLineSeries* series, int index, const QPoint& globalPosition);
    void PointClicked(platform::TLineSeries* series, int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QImage ExportImage(double scale);
    QColor screenBackground_ = Qt::white;
    friend class TLineSeries;
    void Register(TLineSeries* series) { series_.append(series); }
    Span ComputeSpan(bool bottom) const;
    void PrepareReplot();
    void FitRanges();

    QVector<TLineSeries*> series_;
    QCPTextElement* title_ = nullptr;
    QSharedPointer<SpanTicker> bottomTicker_;
    QSharedPointer<SpanTicker> leftTicker_;
    QMargins marginPercents_;
    AxisScale bottomScale_, leftScale_;
    bool changedWhileHidden_ = false;
};

}  // namespace platform
