#pragma once
// An evaluation's figures as rows of values and texts, for its window, its
// copy and the report alike: no widget holds or gives them.

#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "engine/interval_statistics.h"

class QCPPainter;

// A row of figures: "a: Konfidenzintervall", its value, where it is an
// interval its centre ± half-width, and what the row says of itself.
struct FigureRow {
    QString name, value, centre = {}, toolTip = {};
    bool operator==(const FigureRow&) const = default;
};

// "n\t36" …, a line a row, the centre after the value where there is one.
QString FigureRowsText(const QList<FigureRow>& rows);

// What an evaluation gives the report.
struct ReportPart {
    QString title = {};     // "Kennzahlen und Intervalle"
    QString settings = {};  // its settings in a line under the title, or empty
    QList<FigureRow> rows = {};
    // On a page of its own after the first; else on the first, under the
    // chart.
    bool pageOfItsOwn = false;
    // The residuals of the fit's pairs and of those left out, where it has
    // them: the residual plot and the data table's ŷ and residual.
    std::vector<engine::Residual> residuals = {};
    // Plots of its own, side by side under its rows on its page; each draws
    // as vectors into the rectangle from data it holds.
    QList<std::function<void(QCPPainter& painter, const QRect& target)>> plots = {};
};
