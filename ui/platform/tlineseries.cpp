#include "ui/platform/tlineseries.h"

#include <algorithm>

#include "ui/platform/tchart.h"

namespace platform {

TLineSeries::TLineSeries(TChart* chart)
    : QObject(chart), chart_(chart), graph_(chart->addGraph(chart->xAxis, chart->yAxis)) {
    chart->Register(this);
    ApplyStyle();
}

void TLineSeries::Clear() {
    points_.clear();
    sorted_ = true;
    changed_ = true;
    chart_->Invalidate();
}

void TLineSeries::AddXY(double x, double y) {
    if (points_.isEmpty()) {
        xMin_ = xMax_ = x;
        yMin_ = yMax_ = y;
    } else {
        if (x < points_.constLast().key) sorted_ = false;
        xMin_ = std::min(xMin_, x);
        xMax_ = std::max(xMax_, x);
        yMin_ = std::min(yMin_, y);
        yMax_ = std::max(yMax_, y);
    }
    points_.append(QCPGraphData(x, y));
    changed_ = true;
    chart_->Invalidate();
}

bool TLineSeries::XExtremes(double& minimum, double& maximum) const {
    if (points_.isEmpty()) return false;
    minimum = xMin_;
    maximum = xMax_;
    return true;
}

bool TLineSeries::YExtremes(double& minimum, double& maximum) const {
    if (points_.isEmpty()) return false;
    minimum = yMin_;
    maximum = yMax_;
    return true;
}

const QVector<QCPGraphData>& TLineSeries::Sorted() const {
    if (!sorted_) {
        std::stable_sort(points_.begin(), points_.end(),
                         [](const QCPGraphData& a, const QCPGraphData& b) { return a.key < b.key; });
        sorted_ = true;
    }
    return points_;
}

void TLineSeries::SyncGraph(long double xFactor, long double yFactor) {
    if (!changed_ && xFactor == xFactor_ && yFactor == yFactor_) return;
    if (xFactor == 1 && yFactor == 1) {
        graph_->data()->set(Sorted(), true);
    } else {
        QVector<QCPGraphData> scaled = Sorted();
        for (QCPGraphData& point : scaled) {
            point.key = static_cast<double>(point.key * xFactor);
            point.value = static_cast<double>(point.value * yFactor);
        }
        graph_->data()->set(scaled, true);
    }
    xFactor_ = xFactor;
    yFactor_ = yFactor;
    changed_ = false;
}

void TLineSeries::SetColor(const QColor& color) {
    color_ = color;
    ApplyStyle();
}

void TLineSeries::SetLineVisible(bool visible) {
    lineVisible_ = visible;
    ApplyStyle();
}

void TLineSeries::SetMarkers(int radius, int outlineWidth, const QColor& outline) {
    markerRadius_ = radius;
    markerOutline_ = outlineWidth;
    markerOutlineColor_ = outline;
    ApplyStyle();
}

void TLineSeries::ApplyStyle() {
    graph_->setLineStyle(lineVisible_ ? QCPGraph::lsLine : QCPGraph::lsNone);
    graph_->setPen(QPen(color_, 1, Qt::SolidLine));
    if (markerRadius_ > 0) {
        graph_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(markerOutlineColor_, markerOutline_),
                                                QBrush(color_), 2 * markerRadius_));
    } else {
        graph_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    }
    chart_->Invalidate();
}

}  // namespace platform
