#pragma once
// "Kennzahlen und Intervalle": the line's uncertainty for a lab report, in
// a window of its own beside the main window (whose layout is fixed). One
// table of figures at a chosen confidence level, the residuals as a plot
// and a table, and a copy of the figures as tab-separated lines.

#include <QWidget>
#include <memory>
#include <optional>

#include "engine/interval_statistics.h"
#include "ui/pair_exclusion.h"

class QComboBox;
class QLabel;
class QTableWidget;
namespace platform {
class TChart;
class TLineSeries;
}

// "95 %", "99,9 %": a level as the window names it.
QString LevelText(double level);

// A row of the figures as the window and the report show them.
struct FigureRow {
    QString name, value, centre = {}, toolTip = {};
};
// The pairs left out, where any, are named after n.
QList<FigureRow> FigureRows(const engine::FitIntervals& fit, const engine::QuestionIntervals& question,
                            const QString& level, const std::optional<QString>& xText,
                            const std::optional<QString>& yText, const QList<int>& excluded = {});

// The residuals against x, grey points and the red zero line, as the
// window and the report draw them: the chart titled and its series made.
// Pairs left out of the fit are hollow grey circles.
struct ResidualSeries {
    explicit ResidualSeries(platform::TChart* chart);
    // The points in place of the ones shown; the chart is not replotted.
    void Show(const std::vector<engine::Residual>& residuals);

    platform::TLineSeries* points;
    platform::TLineSeries* zero;
    platform::TLineSeries* leftOut;
};

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget* parent);

    // The figures of the state's fit (its exact moments given), with the
    // calculators' x and y texts where they have a result; nothing before
    // the first calculation. What the fit and the level decide is computed
    // once for them: a calculator's question computes its rows alone. The
    // residuals are numbered by the table's rows, those left out among
    // them.
    void Show(const engine::StudentT& t, const engine::RegressionState& state,
              std::shared_ptr<const engine::ExactMoments> moments, const FitPairs& pairs,
              std::optional<QString> xText, std::optional<QString> yText);
    // The residual plot's axes write numbers as the main chart does.
    void SetSeparators(const QString& decimal, const QString& group);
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
    const ResidualSeries& Residuals() const { return residualSeries_; }
    // The residual table's rows: the fit's pairs and those left out.
    const std::vector<engine::Residual>& ResidualRows() const { return residuals_; }
    platform::TChart* QuantilePlot() const { return qqPlot_; }
    const engine::NormalQuantilePlot& Quantiles() const { return quantiles_; }

signals:
    void LevelChanged();

private:
    void AddRow(const QString& name, const QString& value, const QString& centre = {});
    void ShowResiduals(const engine::StudentT& t);

    QComboBox* level_;
    QLabel* stale_;
    QTableWidget* table_;
    QTableWidget* residualTable_;
    platform::TChart* plot_;
    ResidualSeries residualSeries_;
    // The normal Q-Q plot of the studentized residuals, in a tab beside the
    // residual plot: its points and qqline.
    platform::TChart* qqPlot_;
    platform::TLineSeries *qqPoints_, *qqLine_;
    engine::NormalQuantilePlot quantiles_;
    // The fit and level the figures of fit_ belong to.
    std::shared_ptr<const engine::ExactMoments> shownFit_;
    double shownLevel_ = 0;
    engine::FitIntervals fit_;
    std::vector<engine::Residual> residuals_;  // fit_'s, with the pairs left out
    QList<int> excluded_;
};
