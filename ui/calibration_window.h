#pragma once
// "Kalibrierung": a calibration's process figures as DIN 32645 and
// DIN 38402-51 / ISO 8466-1 ask labs to file them, in the evaluations'
// frame, from the fit and the lower calculator's y where it has an answer.
// It applies to the plain line only.

#include <optional>

#include "engine/calibration.h"
#include "ui/evaluation_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class CalibrationWindow : public EvaluationWindow {
    Q_OBJECT
public:
    CalibrationWindow(QWidget* parent, const FitSession& fit);

    engine::CalibrationSettings Settings() const;
    // The settings in a line: "Irrtumswahrscheinlichkeit α = 1 %, …, 4 Leerwerte".
    QString SettingsLine() const;
    // Its page in the report, while it is open and shows figures.
    std::optional<ReportPart> ReportRows(const engine::Distributions& t) const override;
    void ForgetInputs() override;

    QLineEdit* Blanks() const { return blanks_; }
    QLabel* Note() const { return note_; }

protected:
    void Compute(const engine::Distributions& t, const FitSession& fit) override;
    bool Applies(const engine::Model& model) const override { return model.IsDefault(); }
    void ClearOwn() override;

private:
    QComboBox* alpha_;
    QSpinBox *k_, *m_;
    QLineEdit* blanks_;  // "Leerwerte", one per line or separated by ";"
    QLabel* note_;       // under the table: where the approximation is poor
    int usedBlanks_ = 0;  // the blanks the figures shown used
};
