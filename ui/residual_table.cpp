/*
 * Serves the residuals to a table view, one row a residual and seven columns. Show takes the rows
 * and builds the three tooltip texts once, from the limits of this fit; the view then asks data
 * and headerData for what it draws. Excluded rows leave data early for all but their first four
 * texts, so the code after that block decides marks and reasons for fitted rows. Columns are told
 * apart by number, so the order of the headings and the cases in data must change together.
 */
#include "ui/residual_table.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <algorithm>
#include <utility>

#include "engine/number_text.h"
#include "ui/engine_text.h"

namespace {

const QString Columns[] = {QStringLiteral("x"),           QStringLiteral("y"),
                           QStringLiteral("ŷ"),           QStringLiteral("Residuum"),
                           QStringLiteral("stud. Residuum"), QStringLiteral("Hebelwert"),
                           QStringLiteral("Cook-Distanz")};
constexpr int ColumnCount = static_cast<int>(std::size(Columns));

}  // namespace

ResidualTableModel::ResidualTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResidualTableModel::Show(std::vector<engine::Residual> residuals, int p, int n) {
    // Rows and tooltip texts change together inside the reset, so that a view drops its old
    // indexes and reads nothing half replaced.
    beginResetModel();
    residuals_ = std::move(residuals);
    studentizedWhy_ = QStringLiteral("|stud. Residuum| > %1: der Punkt liegt auffällig weit von der Geraden")
                          .arg(engine::StudentizedLimit);
    // The factor is made a double before it is multiplied and divided: in whole numbers p/n would
    // be 0 for p = 2 and n = 10 instead of 0.2. std::max keeps n = 0 from dividing by zero.
    leverageWhy_ = QStringLiteral("Hebelwert > %1p/n = %2: der Punkt liegt weit außen und zieht die Gerade an")
                       .arg(engine::LeverageFactor)
                       .arg(QLocale().toString(double(engine::LeverageFactor) * p / std::max(n, 1), 'g', 4));
    cookWhy_ = QStringLiteral("Cook-Distanz > %1/n = %2: ohne den Punkt läge die Gerade merklich anders")
                   .arg(engine::CookFactor)
                   .arg(QLocale().toString(double(engine::CookFactor) / std::max(n, 1), 'g', 4));
    endResetModel();
}

int ResidualTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(residuals_.size());
}

int ResidualTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ResidualTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const engine::Residual& r = residuals_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (r.excluded) {
        // Seen from the line it did not go into: no diagnostics.
        switch (role) {
        case Qt::ForegroundRole: return QColor(0x80, 0x80, 0x80);
        case Qt::ToolTipRole:
            return QStringLiteral("Paar %1 ist von der Rechnung ausgeschlossen; ŷ und Residuum beziehen sich auf die "
                                  "Gerade der übrigen Paare")
                .arg(r.pair);
        case Qt::DisplayRole:
            // Column 4 says why the diagnostics are missing; 5 and 6 stay blank. Columns 0 to 3
            // break out and get their text from the switch below, as fitted rows do.
            if (column == 4) return QStringLiteral("ausgeschlossen");
            if (column > 4) return QString();
            break;
        default: return {};
        }
    }
    // A figure that draws attention: bold, tinted, and its tooltip says why.
    const bool marked = (column == 4 && r.studentizedMarked) || (column == 5 && r.leverageMarked) ||
                        (column == 6 && r.cookMarked);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 0: return EngineText(engine::FormatScientific(r.x));
        case 1: return EngineText(engine::FormatScientific(r.y));
        case 2: return EngineText(r.fittedText);
        case 3: return EngineText(r.residualText);
        case 4: return EngineText(r.studentizedText);
        case 5: return EngineText(r.leverageText);
        default: return EngineText(r.cookText);
        }
    case Qt::FontRole:
        if (!marked) return {};
        {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
    case Qt::BackgroundRole: return marked ? QVariant(QColor(0xFF, 0xE4, 0xB5)) : QVariant();
    case Qt::ToolTipRole:
        // A mark's reason goes before the one for an undefined figure, so a cell shows one tooltip
        // at most.
        if (marked) return column == 4 ? studentizedWhy_ : column == 5 ? leverageWhy_ : cookWhy_;
        if ((column == 4 || column == 6) && !r.undefinedWhy.empty()) return EngineText(r.undefinedWhy);
        return {};
    default: return {};
    }
}

QVariant ResidualTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return section >= 0 && section < ColumnCount ? Columns[section] : QVariant();
    if (section < 0 || section >= rowCount()) return {};
    // The row heading is the pair's own number, not its position in this table.
    return QString::number(residuals_[static_cast<std::size_t>(section)].pair);
}
