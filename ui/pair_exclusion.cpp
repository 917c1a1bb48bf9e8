/*
 * Takes the selected pairs out of the calculation or back in, by two actions that set the
 * exclusion marks in the grid. Both the actions and Update start from SelectedPairs, so an action
 * is enabled just when it would change a row. Update runs after changes of the selection, the
 * marks or the number of rows, and hands one shortcut to whichever action fits.
 */
#include "ui/pair_exclusion.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "ui/platform/error_report.h"
#include "ui/platform/tstringgrid.h"

QString ExcludedPairsText(const QList<int>& excluded) {
    QStringList rows;
    // Rows 3 and 7 give "2 (Paare 3, 7)", row 3 alone "1 (Paar 3)".
    for (int row : excluded) rows << QString::number(row);
    return QStringLiteral("%1 (%2 %3)")
        .arg(excluded.size())
        .arg(excluded.size() == 1 ? QStringLiteral("Paar") : QStringLiteral("Paare"), rows.join(QStringLiteral(", ")));
}

std::vector<engine::Residual> WithExcluded(std::vector<engine::Residual> fitted, const FitPairs& pairs,
                                           const engine::ExactMoments& moments) {
    return engine::WithExcluded(std::move(fitted), pairs.fitted, pairs.excludedValues, moments);
}

// The number of pairs comes as a function and is asked for at each use, as it changes while the
// table is edited.
PairExclusion::PairExclusion(QWidget* window, platform::TStringGrid* grid, std::function<int()> pairCount)
    : QObject(window),
      grid_(grid),
      pairCount_(std::move(pairCount)),
      exclude_(new QAction(QStringLiteral("&Paar ausschließen"), window)),
      include_(new QAction(QStringLiteral("Paar ein&beziehen"), window)) {
    for (QAction* action : {exclude_, include_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // Added to the window itself, so that the shortcut works there without the actions being
        // in an open menu.
        window->addAction(action);
    }
    exclude_->setToolTip(QStringLiteral("Die gewählten Paare bleiben in der Tabelle, gehen aber nicht in die Rechnung ein"));
    include_->setToolTip(QStringLiteral("Die gewählten Paare gehen wieder in die Rechnung ein"));
    const auto apply = [this](bool excluded) {
        platform::Guarded([this, excluded] {
            QList<int> rows;
            // Only rows whose mark would change are passed on: with 2, 3 and 4 selected and 3
            // already excluded, excluding sends 2 and 4. With none left the grid is not called.
            for (int row : SelectedPairs())
                if (grid_->Excluded(row) != excluded) rows << row;
            if (!rows.isEmpty())
                grid_->SetRowsExcluded(rows, excluded,
                                       excluded ? QStringLiteral("Paar ausschließen") : QStringLiteral("Paar einbeziehen"));
        });
    };
    connect(exclude_, &QAction::triggered, this, [apply] { apply(true); });
    connect(include_, &QAction::triggered, this, [apply] { apply(false); });
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PairExclusion::Update);
    // The current cell counts too, because SelectedPairs falls back on it when no rows are
    // selected.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &PairExclusion::Update);
    connect(grid_->Model(), &platform::StringGridModel::ExclusionChanged, this, &PairExclusion::Update);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(grid_->Model(), signal, this, &PairExclusion::Update);
    Update();
}

QList<int> PairExclusion::SelectedPairs() const {
    QList<int> rows = grid_->SelectedRows();
    // Grid rows count from 1 here and model indexes from 0, hence the + 1.
    if (rows.isEmpty() && grid_->currentIndex().isValid()) rows << grid_->currentIndex().row() + 1;
    const int n = pairCount_();
    // Rows outside the pairs drop out: of 9, 10 and 11 with ten pairs, 9 and 10 remain.
    rows.removeIf([n](int row) { return row < 1 || row > n; });
    return rows;
}

void PairExclusion::Update() {
    bool anyIncluded = false, anyExcluded = false;
    // The conditional picks the flag to set, so a mixed selection sets both and enables both
    // actions.
    for (int row : SelectedPairs()) (grid_->Excluded(row) ? anyExcluded : anyIncluded) = true;
    exclude_->setEnabled(anyIncluded);
    include_->setEnabled(anyExcluded);
    const QKeySequence key(Qt::ControlModifier | Qt::Key_E);
    // The key includes only if every selected pair is excluded; for a mixed or empty selection it
    // stays with excluding. It belongs to one action at a time, as Qt treats a shortcut shared by
    // two enabled actions as ambiguous and triggers neither.
    const bool toInclude = anyExcluded && !anyIncluded;
    exclude_->setShortcut(toInclude ? QKeySequence() : key);
    include_->setShortcut(toInclude ? key : QKeySequence());
}
