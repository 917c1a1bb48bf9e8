#pragma once
// The residual table of the statistics window: one row a pair, x, y, ŷ,
// the residual and the point's three diagnostics, a marked figure bold and
// tinted with its reason in the tooltip, a pair left out greyed. A model
// over the window's residuals, so that a thousand rows cost nothing until
// they are shown.

#include <QAbstractTableModel>
#include <vector>

#include "engine/point_diagnostics.h"

class ResidualTableModel : public QAbstractTableModel {
public:
    explicit ResidualTableModel(QObject* parent);

    // The rows in place of those shown, a copy the model keeps (the view
    // reads it until the last moment of the window's life); the fit's
    // coefficients p and pairs n for the limits the tooltips name.
    void Show(std::vector<engine::Residual> residuals, int p, int n);
    // The rows shown: the fit's pairs and those left out, in the table's order.
    const std::vector<engine::Residual>& Rows() const { return residuals_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<engine::Residual> residuals_;
    QString studentizedWhy_, leverageWhy_, cookWhy_;
};
