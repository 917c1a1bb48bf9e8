/*
 * Lays out six text fields for a standard addition and passes on what they hold. The constructor
 * makes the fields from one table of texts; Fill writes them into the engine's settings as trimmed
 * text, without parsing, and SettingsLine words them for reading. Forget, Factors and SetFactors
 * handle only the four factors, so the two units outlast them.
 */
#include "ui/standard_addition_inputs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/engine_text.h"

namespace {

struct Field {
    const char* label;        // with its mnemonic
    const char* placeholder;  // an example of what goes in
    const char* toolTip;
};

// In the order of the back-calculation: x_E · c_Std / V_Aliquot · V_Lösung / Einwaage.
constexpr Field Fields[] = {
    {"Einheit von &x:", "z. B. mL", "Die Einheit der zugegebenen Mengen; die Ergebnisse in x nennen sie."},
    {"c(&Standard):", "optional",
     "Konzentration der Standardlösung, wo x das zugegebene Volumen ist: x_E · c ist die Menge im Aliquot. "
     "Leer, wo x schon eine Menge oder Konzentration ist."},
    {"V(Ali&quot):", "optional", "Volumen des Aliquots, in das zugegeben wurde."},
    {"V(&Probelösung):", "optional", "Volumen, auf das die Probe gelöst oder aufgefüllt wurde."},
    {"&Einwaage:", "optional", "Masse der eingewogenen Probe."},
    {"Einheit des &Gehalts:", "z. B. ppm", "Die Einheit des Gehalts in der Probe, wie ihn die Zeilen nennen."},
};

}  // namespace

StandardAdditionInputs::StandardAdditionInputs(QWidget* parent) : QWidget(parent) {
    // The members' addresses stand in the order of Fields, since the loop pairs the two by index.
    // A new field needs an entry in both, and the loop's count and the grid places below adjusted.
    QLineEdit** fields[] = {&xUnit_, &standard_, &aliquot_, &solution_, &mass_, &contentUnit_};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        auto* field = new QLineEdit(this);
        *fields[i] = field;
        const QString label = QString::fromUtf8(Fields[i].label);
        auto* caption = new QLabel(label, this);
        caption->setBuddy(field);
        // The accessible name is the caption without mnemonic and colon: "c(&Standard):" becomes
        // "c(Standard)".
        field->setAccessibleName(QString(label).remove(u'&').remove(u':'));
        field->setPlaceholderText(QString::fromUtf8(Fields[i].placeholder));
        field->setToolTip(QString::fromUtf8(Fields[i].toolTip));
        // editingFinished comes with Enter or when the field loses the focus, not with each key.
        // clear() and setText() do not send it, so Forget and SetFactors leave Changed unsent.
        connect(field, &QLineEdit::editingFinished, this, &StandardAdditionInputs::Changed);
        // The units in the first row, x's over the standard, the content's
        // over the mass; the four factors in the second.
        const bool unit = i == 0 || i == 5;
        // Each caption has its field one column to the right. The units i = 0 and 5 take columns 0
        // and 6 of row 0; the factors i = 1 to 4 take columns 0, 2, 4 and 6 of row 1.
        const int row = unit ? 0 : 1, column = unit ? (i == 0 ? 0 : 6) : (i - 1) * 2;
        grid->addWidget(caption, row, column);
        grid->addWidget(field, row, column + 1);
    }
    xUnit_->setMaxLength(20);
    contentUnit_->setMaxLength(20);
    setToolTip(QStringLiteral("Gehalt in der Probe = x_E · c(Standard) / V(Aliquot) · V(Probelösung) / Einwaage; "
                              "leere Felder zählen nicht."));
}

void StandardAdditionInputs::Fill(engine::StandardAdditionSettings& settings) const {
    const auto text = [](const QLineEdit* field) { return field->text().trimmed().toStdString(); };
    settings.xUnit = text(xUnit_);
    settings.standardConcentration = text(standard_);
    settings.aliquotVolume = text(aliquot_);
    settings.solutionVolume = text(solution_);
    settings.sampleMass = text(mass_);
    settings.contentUnit = text(contentUnit_);
}

// Begins with its own separator, to be appended to a longer line, and is empty where nothing is
// filled in. With x in mL, a standard of 10 and a mass of 2 it reads ", x in mL; Rückrechnung auf
// die Probe: c(Standard) = 10, Einwaage = 2".
QString StandardAdditionInputs::SettingsLine() const {
    QString line;
    if (!xUnit_->text().trimmed().isEmpty()) line += QStringLiteral(", x in %1").arg(xUnit_->text().trimmed());
    QStringList factors;
    const std::pair<const char*, QLineEdit*> named[] = {
        {"c(Standard)", standard_}, {"V(Aliquot)", aliquot_}, {"V(Probelösung)", solution_}, {"Einwaage", mass_}};
    for (const auto& [name, field] : named)
        if (!field->text().trimmed().isEmpty())
            factors << QStringLiteral("%1 = %2").arg(QString::fromUtf8(name), field->text().trimmed());
    if (!factors.isEmpty()) {
        line += QStringLiteral("; Rückrechnung auf die Probe: ") + factors.join(QStringLiteral(", "));
        // The content's unit is named only beside at least one factor.
        if (!contentUnit_->text().trimmed().isEmpty())
            line += QStringLiteral(", Gehalt in %1").arg(contentUnit_->text().trimmed());
    }
    return line;
}

void StandardAdditionInputs::Forget() {
    for (QLineEdit* field : {standard_, aliquot_, solution_, mass_}) field->clear();
}

// The texts as typed, untrimmed, in the order SetFactors reads them back.
QStringList StandardAdditionInputs::Factors() const {
    return {standard_->text(), aliquot_->text(), solution_->text(), mass_->text()};
}

void StandardAdditionInputs::SetFactors(const QStringList& texts) {
    int i = 0;
    // value() gives an empty string past the end of the list, so a shorter list clears the
    // remaining fields.
    for (QLineEdit* field : {standard_, aliquot_, solution_, mass_}) field->setText(texts.value(i++));
}
