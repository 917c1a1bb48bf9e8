#pragma once
// Pairs left out of the fit without leaving the table: "Paar ausschließen"
// and "Paar einbeziehen" (Ctrl+E) for the selected rows, and what a fit
// with pairs left out tells of them.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "engine/interval_statistics.h"

class QAction;
namespace platform {
class TStringGrid;
}

// Which rows of the table a fit took and which it left out.
struct FitPairs {
    std::vector<int> fitted;           // the row of each fitted pair, in order
    QList<int> excluded;               // the rows 1 … n left out, ascending
    std::vector<engine::ExcludedPair> excludedValues;  // those of them that read as numbers
};

// "1 (Paar 7)", "2 (Paare 3, 7)": how many and which were left out.
QString ExcludedPairsText(const QList<int>& excluded);

// The fit's residuals numbered by their rows, with the pairs left out in
// their places, seen from the line; in the table's order.
std::vector<engine::Residual> WithExcluded(std::vector<engine::Residual> fitted, const FitPairs& pairs,
                                           const engine::ExactMoments& moments);

class PairExclusion : public QObject {
    Q_OBJECT
public:
    // pairCount gives the rows 1 … n the actions work on.
    PairExclusion(QWidget* window, platform::TStringGrid* grid, std::function<int()> pairCount);

    // Each works on the selected rows among 1 … n, as one undo step; Ctrl+E
    // belongs to whichever of the two would change something, leaving out
    // first.
    QAction* ExcludeAction() const { return exclude_; }
    QAction* IncludeAction() const { return include_; }
    // Enables the actions and gives Ctrl+E to one as the selection, the
    // rows or the count changed.
    void Update();

private:
    QList<int> SelectedPairs() const;

    platform::TStringGrid* grid_;
    std::function<int()> pairCount_;
    QAction* exclude_;
    QAction* include_;
};
