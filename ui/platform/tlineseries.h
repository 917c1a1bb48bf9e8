#pragma once

#include <QColor>
#include <QObject>
#include <QVector>
#include <qcustomplot.h>

namespace platform {

class TChart;

// A series of points kept in ascending x: a point is placed after all points
// with the same or a smaller x. Adding is O(1); the order is restored once,
// by a stable sort, when the points are read or drawn, so that refilling a
// series is never quadratic. Each change asks the chart for one redraw at the
// next repaint.
class TLineSeries : public QObject {
    Q_OBJECT
public:
    explicit TLineSeries(TChart* chart);
    TLineSeries(const TLineSeries&) = delete;
    TLineSeries& operator=(const TLineSeries&) = delete;

    void Clear();
    void AddXY(double x, double y);

    int Count() const { return static_cast<int>(points_.size()); }
    // The number of the point (0 for the first added) at a place in x order.
    int AddedIndex(int index) const {
        Sorted();
        return added_[index];
    }
    double XValue(int index) const { return Sorted()[index].key; }
    double YValue(int index) const { return Sorted()[index].value; }

    // Smallest and largest x and y; false when the series is empty.
    bool XExtremes(double& minimum, double& maximum) const;
    bool YExtremes(double& minimum, double& maximum) const;

    // The look: colour, connecting line, circle markers.
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    void SetLineVisible(bool visible);
    void SetMarkers(int radius, int outlineWidth, const QColor& outline);
    bool MarkersVisible() const { return markerRadius_ > 0; }
    // How far a marker reaches beyond its point, in pixels.
    int MarkerReach() const { return markerRadius_ > 0 ? markerRadius_ + markerOutline_ : 0; }

    QCPGraph* Graph() const { return graph_; }

    // Points drawn highlighted over the others, by their numbers in the
    // order they were added.
    void SetHighlighted(const QList<int>& added);
    QCPGraph* HighlightGraph() const { return highlight_; }
    // Hands the points to the graph, scaled by the axes' factors, when they
    // or the factors changed since the last time.
    void SyncGraph(long double xFactor = 1, long double yFactor = 1);

private:
    const QVector<QCPGraphData>& Sorted() const;
    void ApplyStyle();

    TChart* chart_;
    QCPGraph* graph_;
    mutable QVector<QCPGraphData> points_;
    mutable QVector<int> added_;  // beside points_: each point's number in the order added
    QList<int> highlighted_;
    QCPGraph* highlight_ = nullptr;
    mutable bool sorted_ = true;
    bool changed_ = false;
    long double xFactor_ = 1, yFactor_ = 1;
    double xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
    QColor color_ = Qt::black;
    bool lineVisible_ = true;
    int markerRadius_ = 0;
    int markerOutline_ = 0;
    QColor markerOutlineColor_ = Qt::black;
};

}  // namespace platform
