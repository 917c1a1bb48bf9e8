#pragma once
// What standard addition asks beyond the pairs: the unit of x, and the
// back-calculation from the measured solution to the sample (the standard's
// concentration where x is a volume, the aliquot's volume, the volume the
// sample was made up to, its mass, the content's unit). Every field may stay
// empty; a factor left empty does not count.

#include <QWidget>

#include "engine/standard_addition.h"

class QLineEdit;

class StandardAdditionInputs : public QWidget {
    Q_OBJECT
public:
    explicit StandardAdditionInputs(QWidget* parent);

    // The fields' texts, trimmed, into the settings.
    void Fill(engine::StandardAdditionSettings& settings) const;
    // ", x in mL; Rückrechnung: c(Standard) = 300, …, Gehalt in ppm", or empty.
    QString SettingsLine() const;
    // The sample's figures go with its data.
    void Forget();
    // Those four fields' texts, and the texts back.
    QStringList Factors() const;
    void SetFactors(const QStringList& texts);

    QLineEdit* XUnit() const { return xUnit_; }
    QLineEdit* StandardConcentration() const { return standard_; }
    QLineEdit* AliquotVolume() const { return aliquot_; }
    QLineEdit* SolutionVolume() const { return solution_; }
    QLineEdit* SampleMass() const { return mass_; }
    QLineEdit* ContentUnit() const { return contentUnit_; }

signals:
    void Changed();

private:
    QLineEdit *xUnit_, *standard_, *aliquot_, *solution_, *mass_, *contentUnit_;
};
