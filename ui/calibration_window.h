#pragma once
// "Kalibrierung": a calibration's process figures as DIN 32645 and
// DIN 38402-51 / ISO 8466-1 ask labs to file them, in a window of its own
// beside the main window. It follows every "Rechnen" and every answer of the
// lower calculator, greyed while the results are stale, empty before the
// first calculation, and applies to the plain line only.

#include <QWidget>
#include <memory>
#include <optional>

#include "engine/calibration.h"
#include "engine/model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

class CalibrationWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationWindow(QWidget* parent);

    engine::CalibrationSettings Settings() const;
    // The figures of a fit (its exact moments given) with the lower
    // calculator's y where it has an answer; under a model other than the
    // default one sentence says why there are none.
    void Show(const engine::StudentT& t, const engine::RegressionState& state, const engine::ExactMoments& moments,
              std::optional<QString> yText);
    // Results of another model: the sentence that says why there are no
    // figures.
    void ShowOtherModel();
    void Clear();
    void SetStale(bool stale);

    // "Verfahrensstandardabweichung s_x0\t1,990221E-02" …, a line a row.
    QString FiguresText() const;
    // The rows shown, for the report, and the settings in a line:
    // "α = 1 %, k = 3, m = 1, 4 Leerwerte".
    QList<std::pair<QString, QString>> Rows() const;
    QString SettingsLine() const;
    QTableWidget* Table() const { return table_; }
    QLineEdit* Blanks() const { return blanks_; }
    QLabel* Note() const { return note_; }

signals:
    void SettingsChanged();

private:
    QComboBox* alpha_;
    QSpinBox *k_, *m_;
    QLineEdit* blanks_;  // "Leerwerte", one per line or separated by ";"
    QLabel* stale_;
    QStackedWidget* pages_;  // the table, or the sentence for another model
    QTableWidget* table_;
    QLabel* note_;           // under the table: where the approximation is poor
};
