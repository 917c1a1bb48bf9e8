#pragma once
// "Kennzahlen und Intervalle": the line's uncertainty for a lab report, in
// the evaluations' frame. One table of figures at a chosen confidence level,
// the residuals as a plot, a normal Q-Q plot and a table, and a copy of the
// figures as tab-separated lines.

#include <memory>
#include <optional>

#include "engine/interval_statistics.h"
#include "engine/normal_quantiles.h"
#include "ui/evaluation_window.h"
#include "ui/pair_exclusion.h"
#include "ui/residual_plot.h"
#include "ui/residual_table.h"

class QComboBox;
class QTableView;
class QTableWidget;
namespace platform {
class TChart;
class TLineSeries;
}

// "95 %", "99,9 %": a level as the window names it.
QString LevelText(double level);

// The rows of the figures as the window and the report show them. The
// pairs left out, where any, are named after n.
QList<FigureRow> FigureRows(const engine::FitIntervals& fit, const engine::QuestionIntervals& question,
                            const QString& level, const std::optional<QString>& xText,
                            const std::optional<QString>& yText, const QList<int>& excluded = {});

// What the report holds of the fit's figures at the level, with the
// residuals numbered by the table's rows.
ReportPart StatisticsReport(const engine::Distributions& t, const FitSession& fit, double level);

class StatisticsWindow : public EvaluationWindow {
    Q_OBJECT
public:
    StatisticsWindow(QWidget* parent, const FitSession& fit);

    double Level() const;
    // Always in the report: the figures shown, or those at the window's
    // level where it is closed.
    std::optional<ReportPart> ReportRows(const engine::Distributions& t) const override;
    // The residual plot's axes write numbers as the main chart does.
    void SetSeparators(const QString& decimal, const QString& group) override;
    QString SettingsLine() const override;

    QComboBox* LevelBox() const { return level_; }
    QTableView* ResidualTable() const { return residualTable_; }
    platform::TChart* ResidualPlot() const { return plot_; }
    const ResidualSeries& Residuals() const { return residualSeries_; }
    // The residual table's rows: the fit's pairs and those left out.
    const std::vector<engine::Residual>& ResidualRows() const { return residualModel_->Rows(); }
    platform::TChart* QuantilePlot() const { return qqPlot_; }
    const engine::NormalQuantilePlot& Quantiles() const { return quantiles_; }

protected:
    // What the fit and the level decide is computed once for them: a
    // calculator's question computes its rows alone.
    void Compute(const engine::Distributions& t, const FitSession& fit) override;
    void ClearOwn() override;

private:
    // The fit's residuals, with the pairs left out, into the table, the
    // residual plot and the Q-Q plot.
    void ShowResiduals(const engine::Distributions& t, std::vector<engine::Residual> rows);

    QComboBox* level_;
    QTableView* residualTable_;
    ResidualTableModel* residualModel_;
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
};
