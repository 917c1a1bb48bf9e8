/*
 * Plots residuals over x as three series of one chart. The constructor titles the chart and fixes
 * how each series looks; Show swaps only the data, so it can be called again for each new fit.
 */
#include "ui/residual_plot.h"

#include <algorithm>

#include "ui/platform/tchart.h"
#include "ui/platform/tlineseries.h"

ResidualSeries::ResidualSeries(platform::TChart* chart)
    : points(new platform::TLineSeries(chart)),
      zero(new platform::TLineSeries(chart)),
      excluded(new platform::TLineSeries(chart)) {
    chart->SetTitle(QStringLiteral("Residuen gegen x"), QFont(), Qt::black);
    chart->SetAxisTitles(QStringLiteral("x"), QStringLiteral("Residuum"), QFont(), Qt::black);
    points->SetLineVisible(false);
    points->SetMarkers(3, 1, Qt::black);
    points->SetColor(QColor(0xC0, 0xC0, 0xC0));
    zero->SetColor(Qt::red);
    zero->SetLineVisible(true);
    excluded->SetLineVisible(false);
    excluded->SetMarkers(3, 1, QColor(0x80, 0x80, 0x80));
    excluded->SetColor(Qt::transparent);
}

void ResidualSeries::Show(const std::vector<engine::Residual>& residuals) {
    points->Clear();
    zero->Clear();
    excluded->Clear();
    // front() needs at least one element; without residuals all three series stay empty, the zero
    // line too.
    if (residuals.empty()) return;
    double lowest = residuals.front().x, highest = lowest;
    QList<int> marked;  // by their places among the fitted points
    for (const engine::Residual& r : residuals) {
        // Count() is read before AddXY, so it is the place the point is about to take: the second
        // fitted point gets 1, however many excluded pairs came before.
        if (!r.excluded && (r.studentizedMarked || r.leverageMarked || r.cookMarked))
            marked << points->Count();
        (r.excluded ? excluded : points)->AddXY(r.x, r.residual);
        lowest = std::min(lowest, r.x);
        highest = std::max(highest, r.x);
    }
    points->SetHighlighted(marked);  // as the residual table marks them
    zero->AddXY(lowest, 0);
    zero->AddXY(highest, 0);
}
