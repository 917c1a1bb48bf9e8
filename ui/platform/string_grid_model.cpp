/*
 * Stores the texts and exclusion marks by grid row and converts to model rows, one lower, whenever
 * it answers a view or emits a signal. An edit in a view arrives through setData and ends in
 * SetCell, so it notifies just as a write from code does. The two vectors grow together and do not
 * follow the row count, which only decides how much of them the views see.
 */
#include "ui/platform/string_grid_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace platform {

StringGridModel::StringGridModel(int rowCount, QObject* parent)
    : QAbstractTableModel(parent), rowCount_(std::max(rowCount, 1)) {}

QString StringGridModel::Cell(int column, int row) const {
    if (column < 0 || column >= Columns || row < 0 || row >= static_cast<int>(texts_.size())) return QString();
    return texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void StringGridModel::SetCell(int column, int row, const QString& text) {
    if (column < 0 || column >= Columns || row < 0) return;
    if (row >= static_cast<int>(texts_.size())) {
        if (text.isEmpty()) return;  // reads as empty already
        // Both vectors must keep the same length, as the size of one guards access to the other.
        // Writing row 5 with one row stored makes both 6 long; rows 1 to 4 then read as empty and
        // not excluded.
        texts_.resize(static_cast<std::size_t>(row) + 1);
        excluded_.resize(texts_.size());
    }
    QString& cell = texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (cell == text) return;
    cell = text;
    // The header is no model row and has its own signal. A row at or beyond the row count is
    // stored without a signal, since views have no index for it.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else if (row < rowCount_) {
        const QModelIndex changed = index(row - 1, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
}

bool StringGridModel::Excluded(int row) const {
    return row > 0 && row < static_cast<int>(excluded_.size()) && excluded_[static_cast<std::size_t>(row)];
}

void StringGridModel::SetExcluded(const std::vector<std::pair<int, bool>>& rows) {
    // Zero can mean "none yet" because row 0 is never marked. Marking rows 5 and 2 gives first 2
    // and last 5; with a row count of 4 the signal covers model rows 1 to 2.
    int first = 0, last = 0;  // the rows changed
    for (const auto& [row, excluded] : rows) {
        // An unstored row reads as not excluded, so taking it in again is no change and does not
        // grow the storage.
        if (row <= 0 || Excluded(row) == excluded) continue;
        if (row >= static_cast<int>(texts_.size())) {
            texts_.resize(static_cast<std::size_t>(row) + 1);
            excluded_.resize(texts_.size());
        }
        excluded_[static_cast<std::size_t>(row)] = excluded;
        first = first == 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (last == 0) return;
    if (first < rowCount_)
        emit dataChanged(index(first - 1, 0), index(std::min(last, rowCount_ - 1) - 1, Columns - 1),
                         {Qt::ForegroundRole, Qt::AccessibleDescriptionRole, ExcludedRole});
    // Also emitted when all the changed rows lie beyond the row count and no view was told.
    emit ExclusionChanged();
}

void StringGridModel::SetRowCount(int rowCount) {
    rowCount = std::max(rowCount, 1);  // the header row stays
    if (rowCount > rowCount_) {
        // Qt wants the first and last new model row, both inclusive, announced before the count
        // changes. Going from 4 to 6 grid rows inserts model rows 3 to 4; going back removes the
        // same two.
        beginInsertRows(QModelIndex(), rowCount_ - 1, rowCount - 2);
        rowCount_ = rowCount;
        endInsertRows();
    } else if (rowCount < rowCount_) {
        beginRemoveRows(QModelIndex(), rowCount - 1, rowCount_ - 2);
        rowCount_ = rowCount;
        endRemoveRows();
    }
}

int StringGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_ - 1; }

int StringGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Cell(index.column(), row);
        case ExcludedRole:
            return Excluded(row);
        case Qt::ForegroundRole:  // grey, and struck through by the grid's delegate
            return Excluded(row) ? QVariant(QBrush(QColor(0x80, 0x80, 0x80))) : QVariant();
        case Qt::AccessibleDescriptionRole:
            return Excluded(row) ? QVariant(QStringLiteral("ausgeschlossen")) : QVariant();
        default:
            return QVariant();
    }
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    SetCell(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return Cell(section, 0);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    // For the vertical header the base class shows the section plus one, which is the grid row
    // number.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

}  // namespace platform
