#pragma once
// Whether the results on screen answer the table and the model. A snapshot of the table
// is taken when a calculation completes, and every change of the table is
// compared with it, so that an undo back to the fitted data makes the
// results current again. One signal tells whoever shows the results (the
// window's labels and calculators, the band, the statistics window, the
// copy) that the state changed; nothing else is called.

#include <QModelIndex>
#include <QObject>
#include <QStringList>
#include <functional>

#include "engine/model.h"

class ResultsCurrency : public QObject {
    Q_OBJECT
public:
    enum class State {
        None,     // no results yet, or "Rücksetzen"
        Current,  // the table is the one the last completed calculation read
        Stale,    // the table changed since
        Failed,   // the last calculation stopped: no results answer the table
    };

    // cell(column, row), excluded(row) and rows() give the table as it
    // stands: its cells, whether a row is left out of the fit, and the
    // number of used rows.
    ResultsCurrency(QObject* parent, std::function<QString(int column, int row)> cell,
                    std::function<bool(int row)> excluded, std::function<int()> rows);

    State Now() const { return state_; }
    bool Current() const { return state_ == State::Current; }
    // Results of a calculation are on screen, current or not (a failure
    // leaves earlier ones standing, greyed).
    bool Shown() const { return shown_; }
    // Stale results on screen: what is greyed.
    bool ShownStale() const { return shown_ && state_ != State::Current; }
    // The calculators answer for a line: a calculation completed since the
    // start, the last failure or "Rücksetzen".
    bool HasLine() const { return state_ == State::Current || state_ == State::Stale; }

    // A calculation completed on these rows as it read them, x1, y1, x2,
    // y2 … and whether each was left out (its results are new, so Changed is
    // emitted whatever the state was), failed, or "Rücksetzen" cleared
    // everything.
    void Fitted(QStringList snapshot, QList<bool> excluded);
    void Failed();
    void Reset();
    // The table changed: wholly (its row count, an undo of rows, a row left
    // out or taken in) or in these cells. A change to a fitted cell makes current results stale at
    // once; stale ones can only have become current where a changed cell
    // now holds its fitted text again, and only then is the whole table
    // compared.
    void TableChanged();
    // The model of the next fit changed: results fitted under another one
    // are stale, and current again once it is back and the table is the
    // fitted one.
    void ModelChanged(const engine::Model& model);
    void CellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

signals:
    void Changed(ResultsCurrency::State state);

private:
    void Set(State state, bool always);
    int FittedCount() const { return static_cast<int>(snapshot_.size() / 2); }

    std::function<QString(int, int)> cell_;
    std::function<bool(int)> excluded_;
    std::function<int()> rows_;
    QStringList snapshot_;
    QList<bool> excludedSnapshot_;  // beside each fitted row
    engine::Model model_, fittedModel_;
    State state_ = State::None;
    bool shown_ = false;
};
