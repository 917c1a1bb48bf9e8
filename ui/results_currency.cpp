/*
 * Tracks whether the shown results still belong to the table by comparing its cells, exclusions,
 * row count and model with those of the last fit. Fitted stores that snapshot, Failed and Reset
 * empty it, and the change handlers move between Current and Stale only while it is there.
 */
#include "ui/results_currency.h"

#include <algorithm>

ResultsCurrency::ResultsCurrency(QObject* parent, std::function<QString(int, int)> cell,
                                 std::function<bool(int)> excluded, std::function<int()> rows)
    : QObject(parent), cell_(std::move(cell)), excluded_(std::move(excluded)), rows_(std::move(rows)) {}

void ResultsCurrency::Set(State state, bool always) {
    if (state == state_ && !always) return;
    state_ = state;
    emit Changed(state_);
}

void ResultsCurrency::Fitted(QStringList snapshot, QList<bool> excluded) {
    snapshot_ = std::move(snapshot);
    excludedSnapshot_ = std::move(excluded);
    fittedModel_ = model_;
    shown_ = true;
    Set(State::Current, true);
}

// The state a failure left is not the fit's: whatever the table holds later,
// results shown before stay stale.
void ResultsCurrency::Failed() {
    // With the snapshot empty, TableChanged and CellsChanged return at once, so the state stays
    // Failed until Fitted or Reset.
    snapshot_.clear();
    Set(State::Failed, true);
}

void ResultsCurrency::Reset() {
    snapshot_.clear();
    shown_ = false;
    Set(State::None, true);
}

void ResultsCurrency::TableChanged() {
    if (snapshot_.isEmpty()) return;
    bool same = model_ == fittedModel_ && rows_() == FittedCount();
    // Two texts a row, rows counted from 1: i = 5 is column 1 of row 3.
    for (qsizetype i = 0; same && i < snapshot_.size(); ++i)
        same = cell_(static_cast<int>(i % 2), static_cast<int>(i / 2) + 1) == snapshot_[i];
    for (qsizetype i = 0; same && i < excludedSnapshot_.size(); ++i)
        same = excluded_(static_cast<int>(i) + 1) == excludedSnapshot_[i];
    Set(same ? State::Current : State::Stale, false);
}

void ResultsCurrency::ModelChanged(const engine::Model& model) {
    model_ = model;
    TableChanged();
}

void ResultsCurrency::CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (snapshot_.isEmpty()) return;
    bool anyBack = false;
    // Model indexes count rows from 0, the snapshot's from 1. Rows below the fitted ones are
    // passed over here.
    for (int row = topLeft.row() + 1; row <= std::min(bottomRight.row() + 1, FittedCount()); ++row)
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const bool same = cell_(column, row) == snapshot_[2 * (row - 1) + column];
            if (state_ == State::Current && !same) return Set(State::Stale, false);
            anyBack = anyBack || same;
        }
    // One matching cell proves nothing about the others, so the whole table decides.
    if (state_ != State::Current && anyBack) TableChanged();
}
