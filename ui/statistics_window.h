#pragma once
// "Kennzahlen und Intervalle": the line's uncertainty for a lab report, in
// a window of its own beside the main window (whose layout is fixed). One
// table of figures at a chosen confidence level, the residuals as a plot
// and a table, and a copy of the figures as tab-separated lines.

#include <QWidget>
#include <optional>

#include "engine/interval_statistics.h"

class QComboBox;
class QLabel;
class QTableWidget;
namespace platform {
class TChart;
class TLineSeries;
}

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget* parent);

    // The figures of the state's fit (its exact moments given), with the calculators' x and y texts
    // where they have a result; nothing before the first calculation.
    void Show(const engine::StudentT& t, const engine::RegressionState& state, const engine::ExactMoments& moments,
              std::optional<QString> xText, std::optional<QString> yText);
    void Clear();
    // Figures that no longer answer the table: greyed and marked "veraltet".
    void SetStale(bool stale);
    double Level() const;

    // "n\t36" … as the table shows it, a line a row.
    QString FiguresText() const;

    QTableWidget* Table() const { return table_; }
    QComboBox* LevelBox() const { return level_; }
    QLabel* StaleLabel() const { return stale_; }
    QTableWidget* ResidualTable() const { return residualTable_; }
    platform::TChart* ResidualPlot() const { return plot_; }

signals:
    void LevelChanged();

private:
    void AddRow(const QString& name, const QString& value);

    QComboBox* level_;
    QLabel* stale_;
    QTableWidget* table_;
    QTableWidget* residualTable_;
    platform::TChart* plot_;
    platform::TLineSeries* points_;
    platform::TLineSeries* zero_;
    std::vector<engine::Residual> residuals_;
};
