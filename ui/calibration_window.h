#pragma once
// "Kalibrierung": a calibration's process figures as DIN 32645 and
// DIN 38402-51 / ISO 8466-1 ask labs to file them, in the evaluations'
// frame, from the fit and the lower calculator's y where it has an answer;
// or, as the other "Verfahren", standard addition (DIN 32633): the sample's
// content from the line's x-intercept. It applies to the plain line only.

#include <optional>

#include "engine/calibration.h"
#include "engine/standard_addition.h"
#include "ui/calibration_plot.h"
#include "ui/evaluation_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class TChart;
class TLineSeries;
}
class QSpinBox;
class StandardAdditionInputs;

class CalibrationWindow : public EvaluationWindow {
    Q_OBJECT
public:
    CalibrationWindow(QWidget* parent, const FitSession& fit);

    enum class Method { Calibration, StandardAddition };
    enum class Function { Linear, Quadratic };

    Method CurrentMethod() const;
    void SetMethod(Method method);
    Function CurrentFunction() const;
    void SetFunction(Function function);
    engine::CalibrationSettings Settings() const;
    engine::StandardAdditionSettings AdditionSettings() const;
    // The settings in a line: "Irrtumswahrscheinlichkeit α = 1 %, …, 4 Leerwerte".
    QString SettingsLine() const override;
    // Its page in the report, while it is open and shows figures.
    std::optional<ReportPart> ReportRows(const engine::Distributions& t) const override;
    void ForgetInputs() override;
    QStringList Inputs() const override;
    void SetInputs(const QStringList& inputs) override;

    QLineEdit* Blanks() const { return blanks_; }
    // "Messwert der Probe": the sample's signal; empty, the lower
    // calculator's y.
    QLineEdit* SampleSignal() const { return sample_; }
    // The y the Vertrauensbereich is for, where there is one.
    std::optional<QString> SampleY() const;
    StandardAdditionInputs* AdditionInputs() const { return addition_; }
    QLabel* Note() const { return note_; }
    // Offered where Mandel's test finds the line not linear.
    QPushButton* QuadraticOffer() const { return offerQuadratic_; }
    // The pairs, the calibration function and its prediction band.
    platform::TChart* Plot() const { return plot_; }
    platform::TLineSeries* CurveSeries() const { return series_.curve; }
    void SetSeparators(const QString& decimal, const QString& group) override;

protected:
    void Compute(const engine::Distributions& t, const FitSession& fit) override;
    bool Applies(const engine::Model& model) const override { return model.IsDefault(); }
    void ClearOwn() override;
    void ClearNotes();

private:
    void ComputeCalibration(const engine::Distributions& t, const FitSession& fit);
    void ComputeAddition(const engine::Distributions& t, const FitSession& fit);
    // Shows the settings the method and the function ask for, the method
    // with its own α.
    void MethodChanged();
    void ShowSettings();
    void ShowCurve(const engine::Distributions& t, const FitSession& fit);

    QComboBox* method_;  // "Verfahren"
    QComboBox* alpha_;
    QComboBox* function_;  // "Kalibrierfunktion"
    QSpinBox *k_, *m_;
    QSpinBox* tolerance_;  // ISO 8466-1:2021's band, ± percent
    QLabel* note_;  // under the table: where the approximation is poor, the warnings
    QPushButton* offerQuadratic_;
    QWidget* calibrationOnly_;  // the function, k and m
    QWidget* linearOnly_;       // k
    QWidget* blanksRow_;
    QLineEdit* blanks_;  // "Leerwerte", one per line or separated by ";"
    QWidget* sampleRow_;
    QLineEdit* sample_;
    StandardAdditionInputs* addition_;
    // Each method keeps its own α: 1 % for the limits, 5 % for standard
    // addition's intervals, as their standards use them.
    double alphaOf_[2] = {0.01, 0.05};
    Method shown_ = Method::Calibration;
    int usedBlanks_ = 0;  // the blanks the figures shown used
    platform::TChart* plot_;
    CalibrationSeries series_;
    CalibrationPlotData plotData_;
    QString decimal_ = QStringLiteral(","), group_ = QStringLiteral(".");
};
