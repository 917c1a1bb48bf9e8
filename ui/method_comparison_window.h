#pragma once
// "Methodenvergleich": two methods measuring the same samples, x the
// reference (method 1) and y the new one (method 2), by Deming's regression,
// Passing–Bablok and Bland–Altman, in the evaluations' frame: the figures
// with the conventions they follow, the pairs with the lines and the
// difference plot in two tabs. The pairs left out stay out; the fit's model
// does not touch it, as neither method is least squares.

#include <optional>

#include "engine/method_comparison.h"
#include "ui/evaluation_window.h"
#include "ui/method_comparison_plots.h"

class QComboBox;
class QLineEdit;
namespace platform {
class TChart;
}

class MethodComparisonWindow : public EvaluationWindow {
    Q_OBJECT
public:
    MethodComparisonWindow(QWidget* parent, const FitSession& fit);

    engine::MethodComparisonSettings Settings() const;
    // "Deming: gleiche Fehler (λ = 1), Passing–Bablok: Regel von 1983, …".
    QString SettingsLine() const override;
    std::optional<ReportPart> ReportRows(const engine::Distributions& t) const override;
    void SetSeparators(const QString& decimal, const QString& group) override;

    QLineEdit* ErrorX() const { return errorX_; }
    QLineEdit* ErrorY() const { return errorY_; }
    QComboBox* RuleBox() const { return rule_; }
    QComboBox* ScaleBox() const { return scale_; }
    QComboBox* FactorBox() const { return factor_; }
    platform::TChart* PairsPlot() const { return pairsPlot_; }
    platform::TChart* DifferencePlot() const { return differencePlot_; }
    const ComparisonPlotData& PlotData() const { return plotData_; }

protected:
    void Compute(const engine::Distributions& t, const FitSession& fit) override;
    void ClearOwn() override;

private:
    QComboBox *errors_, *level_, *rule_, *scale_, *factor_;
    QLineEdit *errorX_, *errorY_;
    platform::TChart *pairsPlot_, *differencePlot_;
    PairsSeries pairsSeries_;
    DifferenceSeries differenceSeries_;
    ComparisonPlotData plotData_;
    std::vector<int> pairRows_;  // the table row of each pair compared, for the tooltips
    QString decimal_ = QStringLiteral(","), group_ = QStringLiteral(".");
};
