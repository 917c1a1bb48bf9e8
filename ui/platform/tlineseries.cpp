#include "ui/platform/tlineseries.h"

#include <QPalette>
#include <algorithm>
#include <numeric>

#include "ui/platform/tchart.h"

namespace platform {

TLineSeries::TLineSeries(TChart* chart)
    : QObject(chart), chart_(chart), graph_(chart->addGraph(chart->xAxis, chart->yAxis)) {
    chart->Register(this);
    ApplyStyle();
}

void TLineSeries::Clear() {
    points_.clear();
    added_.clear();
    highlighted_.clear();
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
    added_.append(static_cast<int>(points_.size()));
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
        QVector<int> order(points_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return points_[a].key < points_[b].key; });
        QVector<QCPGraphData> points(points_.size());
        QVector<int> added(points_.size());
        for (qsizetype i = 0; i < order.size(); ++i) {
            points[i] = points_[order[i]];
            added[i] = added_[order[i]];
        }
        points_ = std::move(points);
        added_ = std::move(added);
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
    if (highlight_) {
        QVector<QCPGraphData> marked;
        for (qsizetype i = 0; i < points_.size(); ++i)
            if (highlighted_.contains(added_[i]))
                marked.append(QCPGraphData(static_cast<double>(points_[i].key * xFactor),
                                           static_cast<double>(points_[i].value * yFactor)));
        highlight_->data()->set(marked, true);
    }
    xFactor_ = xFactor;
    yFactor_ = yFactor;
    changed_ = false;
}

void TLineSeries::SetHighlighted(const QList<int>& added) {
    // Compared element by element: Qt's own comparison hands memcmp a null
    // pointer for two empty lists.
    if (std::equal(added.begin(), added.end(), highlighted_.begin(), highlighted_.end())) return;
    highlighted_ = added;
    if (!highlight_) {
        highlight_ = chart_->addGraph(chart_->xAxis, chart_->yAxis);
        highlight_->setLineStyle(QCPGraph::lsNone);
        ApplyStyle();
    }
    changed_ = true;
    chart_->Invalidate();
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
    if (highlight_) {  // the selection's colour, a little larger than the markers
        const QColor marked = QPalette().color(QPalette::Highlight);
        highlight_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, markerOutline_),
                                                    QBrush(marked), 2 * markerRadius_ + 2));
    }
    chart_->Invalidate();
}

}  // namespace platform
