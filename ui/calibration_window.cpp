/*
 * Computes and shows the figures of a calibration or a standard addition for the current fit, with
 * notes and a plot beside them. The widgets are the store of the settings: Settings,
 * AdditionSettings and SampleY read them afresh at each call, and a change the user makes emits
 * SettingsChanged. Compute fills the rows by the chosen method and then draws the curve. It leaves
 * usedBlanks_, plotData_ and the note's visibility behind, and ReportRows and SettingsLine build
 * the report from these, so they describe the last computation and must follow it.
 */
#include "ui/calibration_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/errors.h"
#include "engine/quadratic_calibration.h"
#include "ui/engine_text.h"
#include "ui/platform/error_report.h"
#include "ui/calibration_plot.h"
#include "ui/platform/tchart.h"
#include "ui/pair_exclusion.h"
#include "ui/standard_addition_inputs.h"

namespace {

const QString OtherModel = QStringLiteral(
    "Die Kennzahlen nach DIN 32645 gelten für die gewöhnliche Gerade (keine Gewichtung, mit Achsenabschnitt); "
    "die Ergebnisse sind unter einem anderen Modell berechnet.");
// The methods as the window offers them, in the order of Method.
const QString MethodNames[] = {QStringLiteral("Kalibrierung (DIN 32645)"),
                               QStringLiteral("Standardaddition (DIN 32633)")};
// Indexed by the number of the Method like MethodNames: a new method needs an entry at the same
// place in both, and in the enumeration.
const QString MethodTitles[] = {QStringLiteral("Kalibrierung nach DIN 32645 und DIN 38402-51 / ISO 8466-1"),
                                QStringLiteral("Standardaddition nach DIN 32633")};
// The calibration functions, in the order of Function.
const QString FunctionNames[] = {QStringLiteral("linear"), QStringLiteral("quadratisch (ISO 8466-2)")};
// The standards write the line as y = a + b·x; the program keeps its own
// letters and says so once, where the figures are filed.
const QString LettersNote = QStringLiteral(
    "Die Normen schreiben die Gerade y = a + b·x: ihr b ist die Steigung a dieses Programms, ihr a sein "
    "Achsenabschnitt b.");
// Stands apart from MethodTitles because it depends on the function as well as on the method;
// ReportRows chooses between them.
const QString QuadraticTitle = QStringLiteral("Quadratische Kalibrierung nach DIN 38402-51 / ISO 8466-2");

// ComputeCalibration puts g in for %1 and uses the text twice, in the row's tool tip and in the
// note.
const QString PoorApproximation = QStringLiteral(
    "Der Vertrauensbereich ist die Näherung der Norm; bei g = %1 (ab 0,1) ist sie ungenau. Das genaue Intervall "
    "zeigt „Kennzahlen und Intervalle“ als x(y): Prognoseintervall.");

}  // namespace

// Some members are built from others: linearOnly_ from calibrationOnly_, blanks_ and sample_ from
// their rows, series_ from plot_. Members are initialised in the order the class declares them, so
// each of these must be declared after the one it uses.
CalibrationWindow::CalibrationWindow(QWidget* parent, const FitSession& fit)
    : EvaluationWindow(parent, fit, QStringLiteral("CalibrationWindow"), QStringLiteral("Kalibrierung"),
                       QStringLiteral("Kalibrierung k&opieren"), {QStringLiteral("Kennzahl"), QStringLiteral("Wert")},
                       OtherModel),
      method_(new QComboBox(this)),
      alpha_(new QComboBox(this)),
      function_(new QComboBox(this)),
      k_(new QSpinBox(this)),
      m_(new QSpinBox(this)),
      tolerance_(new QSpinBox(this)),
      note_(new QLabel(this)),
      offerQuadratic_(new QPushButton(QStringLiteral("&Quadratisch rechnen (ISO 8466-2)"), this)),
      calibrationOnly_(new QWidget(this)),
      linearOnly_(new QWidget(calibrationOnly_)),
      blanksRow_(new QWidget(this)),
      blanks_(new QLineEdit(blanksRow_)),
      sampleRow_(new QWidget(this)),
      sample_(new QLineEdit(sampleRow_)),
      addition_(new StandardAdditionInputs(this)),
      plot_(new platform::TChart(this)),
      series_(plot_) {
    Table()->setObjectName(QStringLiteral("CalibrationTable"));
    Table()->setColumnWidth(0, 340);
    const engine::CalibrationSettings defaults;
    method_->setObjectName(QStringLiteral("Method"));
    for (const QString& name : MethodNames) method_->addItem(name);
    alpha_->setObjectName(QStringLiteral("Alpha"));
    // The item carries the probability itself as its data and the text is for show: 0.05 becomes
    // "5 %". Computations read currentData, so neither the locale nor the rounding to three digits
    // reaches them.
    for (double alpha : engine::ErrorProbabilities)
        alpha_->addItem(QLocale().toString(alpha * 100, 'g', 3) + QStringLiteral(" %"), alpha);
    // The default must be among the probabilities offered. Otherwise findData gives -1, nothing is
    // selected and currentData would read as 0.
    alpha_->setCurrentIndex(alpha_->findData(defaults.alpha));
    // The range keeps k, a reciprocal, at 1 or above, so Settings can pass it on without a check
    // for zero.
    k_->setRange(1, 10);
    k_->setValue(static_cast<int>(defaults.k));
    m_->setRange(1, 100);
    m_->setValue(defaults.m);
    tolerance_->setRange(1, 50);
    tolerance_->setValue(static_cast<int>(defaults.linearityTolerance));
    tolerance_->setSuffix(QStringLiteral(" %"));
    tolerance_->setPrefix(QStringLiteral("±"));
    tolerance_->setToolTip(QStringLiteral("Das Band der Linearitätsprüfung nach ISO 8466-1:2021: Steigungen zwischen "
                                          "Nachbarstufen und Verhältnisse y/x um ihren Median"));
    function_->setObjectName(QStringLiteral("Function"));
    for (const QString& name : FunctionNames) function_->addItem(name);
    note_->setWordWrap(true);
    note_->hide();
    FiguresPage()->addWidget(note_);
    offerQuadratic_->hide();
    offerQuadratic_->setToolTip(QStringLiteral("Der Mandel-Test findet die Gerade nicht linear: die quadratische "
                                               "Kalibrierfunktion nach ISO 8466-2 ist der nächste Schritt der Norm."));
    auto* offer = new QHBoxLayout;
    offer->addWidget(offerQuadratic_);
    // The stretch takes the rest of the row, so the button keeps its own width at the left.
    offer->addStretch();
    FiguresPage()->addLayout(offer);
    // The plot as the main chart draws: grey points, those left out hollow.
    plot_->setObjectName(QStringLiteral("CalibrationPlot"));
    plot_->setMinimumHeight(220);
    FiguresPage()->addWidget(plot_, 2);
    // Changes the combo box and nothing else; the box's own signal, connected next, then adapts
    // the fields and asks for the computation.
    connect(offerQuadratic_, &QPushButton::clicked, this, [this] { SetFunction(Function::Quadratic); });
    connect(function_, &QComboBox::currentIndexChanged, this, [this] {
        ShowSettings();
        emit SettingsChanged();
    });

    // The signals are connected after the lists and defaults are in, since addItem and setValue
    // would emit them as well: building the window thus asks for no computation.
    connect(method_, &QComboBox::currentIndexChanged, this, &CalibrationWindow::MethodChanged);
    connect(alpha_, &QComboBox::currentIndexChanged, this, &CalibrationWindow::SettingsChanged);
    connect(addition_, &StandardAdditionInputs::Changed, this, &CalibrationWindow::SettingsChanged);
    connect(k_, &QSpinBox::valueChanged, this, &CalibrationWindow::SettingsChanged);
    connect(m_, &QSpinBox::valueChanged, this, &CalibrationWindow::SettingsChanged);
    connect(tolerance_, &QSpinBox::valueChanged, this, &CalibrationWindow::SettingsChanged);
    // editingFinished comes with the Enter key or when the field loses the focus, not with each
    // key: a half-typed number is not computed and not reported as an error.
    connect(blanks_, &QLineEdit::editingFinished, this, &CalibrationWindow::SettingsChanged);
    blanks_->setPlaceholderText(QStringLiteral("Messwerte der Blindproben, durch „;“ getrennt"));
    blanks_->setToolTip(QStringLiteral(
        "Ab zwei Leerwerten die Nachweisgrenze nach der Leerwertmethode; aus einer Tabelle eingefügte Zeilen gelten "
        "als getrennt."));

    AddLabelled(SettingsRow(), QStringLiteral("&Verfahren:"), method_);
    AddLabelled(SettingsRow(), QStringLiteral("&Irrtumswahrscheinlichkeit:"), alpha_);
    auto* calibrationRow = new QHBoxLayout(calibrationOnly_);
    calibrationRow->setContentsMargins(0, 0, 0, 0);
    // The fields were made as children of the window. They move into their containers here, so
    // that ShowSettings can hide a whole group, labels included, by hiding one widget.
    function_->setParent(calibrationOnly_);
    k_->setParent(linearOnly_);
    m_->setParent(calibrationOnly_);
    AddLabelled(calibrationRow, QStringLiteral("Kalibrier&funktion:"), function_);
    auto* linearRow = new QHBoxLayout(linearOnly_);
    linearRow->setContentsMargins(0, 0, 0, 0);
    AddLabelled(linearRow, QStringLiteral("&k:"), k_);
    tolerance_->setParent(linearOnly_);
    AddLabelled(linearRow, QStringLiteral("&Toleranz:"), tolerance_);
    calibrationRow->addWidget(linearOnly_);
    k_->setAccessibleName(QStringLiteral("k, Kehrwert der relativen Ergebnisunsicherheit"));
    k_->setToolTip(QStringLiteral("Kehrwert der relativen Ergebnisunsicherheit für die Bestimmungsgrenze: "
                                  "k = 3 heißt 33,3 % relative Unsicherheit"));
    AddLabelled(calibrationRow, QStringLiteral("&Messungen je Probe:"), m_);
    SettingsRow()->addWidget(calibrationOnly_);
    auto* blanksRow = new QHBoxLayout(blanksRow_);
    blanksRow->setContentsMargins(0, 0, 0, 0);
    AddLabelled(blanksRow, QStringLiteral("&Leerwerte:"), blanks_);
    blanksRow->setStretchFactor(blanks_, 1);
    auto* sampleRow = new QHBoxLayout(sampleRow_);
    sampleRow->setContentsMargins(0, 0, 0, 0);
    AddLabelled(sampleRow, QStringLiteral("Messwert der &Probe:"), sample_);
    sample_->setPlaceholderText(QStringLiteral("unterer Rechner"));
    sample_->setToolTip(QStringLiteral("Das gemessene Signal der Probe, für den Vertrauensbereich und das Ergebnis; "
                                       "leer: das y des unteren Rechners"));
    sample_->setMaximumWidth(160);
    connect(sample_, &QLineEdit::editingFinished, this, &CalibrationWindow::SettingsChanged);
    QHBoxLayout* inputs = AddSettingsRow();
    inputs->addWidget(blanksRow_, 1);
    inputs->addWidget(sampleRow_);
    inputs->addWidget(addition_);
    // ShowSettings has not run yet. Both lists start at their first entry, the linear calibration,
    // under which the other groups stay visible; these inputs are the ones left to hide.
    addition_->hide();
    resize(820, 760);
}

CalibrationWindow::Function CalibrationWindow::CurrentFunction() const {
    // The index is the enumeration's number, which holds as long as FunctionNames keeps the order
    // of Function.
    return static_cast<Function>(function_->currentIndex());
}

// Goes through the combo box, which emits its signal on a real change alone: setting the function
// already chosen computes nothing.
void CalibrationWindow::SetFunction(Function function) { function_->setCurrentIndex(static_cast<int>(function)); }

// linearOnly_ lies inside calibrationOnly_ and vanishes with it, so it follows the function alone.
// blanksRow_ lies outside and has to ask for both conditions. The function chosen is kept while
// standard addition hides it.
void CalibrationWindow::ShowSettings() {
    const bool addition = CurrentMethod() == Method::StandardAddition;
    const bool linear = CurrentFunction() == Function::Linear;
    calibrationOnly_->setVisible(!addition);
    linearOnly_->setVisible(linear);
    blanksRow_->setVisible(!addition && linear);
    sampleRow_->setVisible(!addition);
    addition_->setVisible(addition);
}

CalibrationWindow::Method CalibrationWindow::CurrentMethod() const {
    return static_cast<Method>(method_->currentIndex());
}

// A real change runs MethodChanged through the combo box's signal, and with it the exchange of α.
void CalibrationWindow::SetMethod(Method method) { method_->setCurrentIndex(static_cast<int>(method)); }

void CalibrationWindow::MethodChanged() {
    // Each method keeps its own α. At this point alpha_ and shown_ still belong to the method
    // being left, so the value must be stored before shown_ moves on. Going from calibration at
    // 0.05 to standard addition stores 0.05 for the calibration and selects what standard addition
    // had; going back finds 0.05 again.
    alphaOf_[static_cast<int>(shown_)] = alpha_->currentData().toDouble();
    shown_ = CurrentMethod();
    {
        const QSignalBlocker quiet(alpha_);  // one computation for the change, below
        alpha_->setCurrentIndex(alpha_->findData(alphaOf_[static_cast<int>(shown_)]));
    }
    ShowSettings();
    emit SettingsChanged();
}

engine::CalibrationSettings CalibrationWindow::Settings() const {
    // The braces fill the structure by position: the values must keep the order of its fields. The
    // fourth, the blanks, starts empty and is filled below.
    engine::CalibrationSettings settings{alpha_->currentData().toDouble(), static_cast<double>(k_->value()),
                                         m_->value(), {}, static_cast<double>(tolerance_->value())};
    // A paste from a spreadsheet's column may arrive with its line breaks
    // made blanks in a one-line field: ";" and any white space divide.
    static const QRegularExpression dividers(QStringLiteral("[;\\s]+"));
    // "0,12; 0,15 0,11" gives three blanks, as a run of dividers counts as one and the decimal
    // comma is none. The texts are not checked here: one that is no number makes the engine throw,
    // and ComputeCalibration deals with it.
    for (const QString& text : blanks_->text().split(dividers, Qt::SkipEmptyParts))
        if (!text.trimmed().isEmpty()) settings.blanks.push_back(text.trimmed().toStdString());
    return settings;
}

engine::StandardAdditionSettings CalibrationWindow::AdditionSettings() const {
    engine::StandardAdditionSettings settings;
    // Both methods share the α box; the factors come from the inputs' own widget.
    settings.alpha = alpha_->currentData().toDouble();
    addition_->Fill(settings);
    return settings;
}

void CalibrationWindow::Compute(const engine::Distributions& t, const FitSession& fit) {
    // Both branches replace the rows and the notes. An exception they let through goes to the
    // caller, and the curve is then not redrawn.
    if (CurrentMethod() == Method::StandardAddition)
        ComputeAddition(t, fit);
    else
        ComputeCalibration(t, fit);
    ShowCurve(t, fit);
}

void CalibrationWindow::ShowCurve(const engine::Distributions& t, const FitSession& fit) {
    const engine::RegressionState& state = fit.State();
    CalibrationPlotData data;
    // The state's arrays count from 1, so the last pair is at PairCount itself.
    for (int i = 1; i <= state.PairCount; ++i) data.points.emplace_back(state.XData[i], state.YData[i]);
    for (const engine::ExcludedPair& pair : fit.Pairs().excludedValues) data.excluded.emplace_back(pair.x, pair.y);
    const bool addition = CurrentMethod() == Method::StandardAddition;
    const bool quadratic = !addition && CurrentFunction() == Function::Quadratic;
    // Standard addition draws the line back to its x-intercept, without a band.
    std::optional<double> from;
    // The line y = a·x + b meets the x-axis at -b / a: a = 2 and b = 3 give -1.5. A level line has
    // no such point, so from stays empty and the division by zero is avoided.
    if (addition && state.a != 0) from = -state.b / state.a;
    data.curve = engine::CalibrationCurve(t, state, *fit.Moments(), Settings(), quadratic, 200, from);
    data.band = !addition;
    data.title = addition ? QStringLiteral("Standardaddition: die Gerade bis zu ihrem Schnitt mit der x-Achse")
                          : QStringLiteral("Kalibrierfunktion (rot) und Prognoseband bei α = %1 (hellrot)")
                                .arg(alpha_->currentText());
    // Kept beyond the drawing because ReportRows hands a copy to the report, which draws the plot
    // again from the data.
    plotData_ = std::move(data);
    series_.Show(plotData_);
}

void CalibrationWindow::SetSeparators(const QString& decimal, const QString& group) {
    // The separators are kept as well as passed on: the report's plot is a chart of its own and
    // gets them from these two members.
    decimal_ = decimal;
    group_ = group;
    plot_->SetSeparators(decimal, group);
    plot_->replot();
}

void CalibrationWindow::ComputeAddition(const engine::Distributions& t, const FitSession& fit) {
    engine::StandardAdditionSettings settings = AdditionSettings();
    const std::shared_ptr<const engine::ExactMoments> moments = fit.Moments();
    engine::StandardAdditionFigures figures;
    try {
        figures = engine::ComputeStandardAddition(t, fit.State(), *moments, settings);
    } catch (const engine::Exception& error) {
        // A factor that cannot be used is named; the content in the measured
        // solution stands without the back-calculation.
        platform::ReportError(platform::MessageOf(error));
        // All four factors go, whichever of them failed. An error in the second attempt is
        // therefore not theirs, and it passes on to the caller.
        settings.standardConcentration = settings.aliquotVolume = settings.solutionVolume = settings.sampleMass = {};
        figures = engine::ComputeStandardAddition(t, fit.State(), *moments, settings);
    }
    ClearNotes();
    // The row that names the method must stay the first: ReportRows inserts the slope and the
    // intercept right behind it.
    QList<FigureRow> rows = {{QStringLiteral("Verfahren"), MethodNames[1]}};
    for (const engine::CalibrationRow& row : figures.rows) rows << FigureRow{EngineText(row.name), EngineText(row.value)};
    SetRows(std::move(rows));
    QStringList warnings;
    for (const std::string& warning : figures.warnings) warnings << EngineText(warning);
    // ClearNotes has hidden the label, so it is visible from here on just when there are warnings;
    // ReportRows takes that visibility as the sign to file them.
    if (!warnings.isEmpty()) {
        note_->setText(warnings.join(u'\n'));
        note_->show();
    }
}

void CalibrationWindow::ComputeCalibration(const engine::Distributions& t, const FitSession& fit) {
    // The text is kept beside y because the tool tips quote it, while y may be dropped below.
    const std::optional<QString> yText = SampleY();
    std::optional<std::string> y = yText ? std::optional(yText->toStdString()) : std::nullopt;
    engine::CalibrationSettings settings = Settings();
    // A sample's signal that is no number is named; the figures stand without it.
    if (y && !sample_->text().trimmed().isEmpty()) try {
            // Called for its exception alone, the number is not used. A typed signal that fails is
            // dropped and the lower calculator's y does not step in for it; a y that came from
            // there is passed on without this check.
            engine::ParseNumber(*y);
        } catch (const engine::EConvertError& error) {
            platform::ReportError(platform::MessageOf(error));
            y.reset();
        }
    const std::shared_ptr<const engine::ExactMoments> moments = fit.Moments();
    const bool quadratic = CurrentFunction() == Function::Quadratic;
    engine::CalibrationFigures figures;
    if (quadratic) {
        settings.blanks.clear();  // the blanks' limit is the line's
        figures = engine::ComputeQuadraticCalibration(t, fit.State(), *moments, settings, y);
    } else {
        try {
            figures = engine::ComputeCalibration(t, fit.State(), *moments, settings, y);
        } catch (const engine::EConvertError& error) {
            // A blank that is no number is named, and the other figures stand.
            platform::ReportError(platform::MessageOf(error));
            // One unusable blank discards them all, as a limit from the remaining ones would rest
            // on fewer values than were entered. With the list empty, usedBlanks_ becomes 0 and
            // the report names no blanks.
            settings.blanks.clear();
            figures = engine::ComputeCalibration(t, fit.State(), *moments, settings, y);
        }
    }

    ClearNotes();
    // Must come after ClearNotes, which sets it to 0. The blank method needs two values: three
    // blanks give 3, a single one gives 0 and is not reported as used.
    usedBlanks_ = settings.blanks.size() >= 2 ? static_cast<int>(settings.blanks.size()) : 0;
    QList<FigureRow> rows = {{QStringLiteral("Kalibrierfunktion"), FunctionNames[static_cast<int>(CurrentFunction())]}};
    bool curved = false;
    for (const engine::CalibrationRow& row : figures.rows) {
        FigureRow shown{EngineText(row.name), EngineText(row.value)};
        if (row.forSample && yText) {
            // The tool tip tells which y and how many measurements the figure is for, as its row
            // does not carry them.
            shown.toolTip = QStringLiteral("für y = %1, als Mittel aus %2 Messung(en)").arg(*yText).arg(settings.m);
            if (figures.approximationPoor) {
                const QString poor = PoorApproximation.arg(EngineText(*figures.g));
                shown.toolTip += QStringLiteral("; ") + poor;
                note_->setText(poor);
                note_->show();
            }
        }
        // The test's outcome is recognised by the engine's own wording. If that row's name or the
        // beginning of its value changes there, this must change with it, or the quadratic
        // function is no longer offered.
        curved = curved || (row.name == "Mandel-Test: Ergebnis" && row.value.starts_with("nicht linear"));
        rows << shown;
    }
    SetRows(std::move(rows));
    // The design's remarks under the table, after any caution of the interval.
    QStringList remarks;
    // isVisibleTo asks whether the note would show if the window did, so the answer does not
    // depend on the window being open.
    if (note_->isVisibleTo(this)) remarks << note_->text();
    // The same y has an interval in the statistics window too: why the two differ.
    if (y && !quadratic)
        remarks << QStringLiteral("Der Vertrauensbereich hier ist das Intervall der Norm für das Mittel aus m = %1 "
                                  "Messung(en) bei α = %2; „Kennzahlen und Intervalle“ zeigt für dasselbe y das exakte "
                                  "Intervall nach Fieller für eine Messung, zu seinem eigenen Vertrauensniveau: darum "
                                  "weichen die beiden ab.")
                       .arg(settings.m)
                       .arg(alpha_->currentText());
    for (const std::string& remark : figures.remarks) remarks << EngineText(remark);
    if (!remarks.isEmpty()) {
        // This replaces the text set in the loop above. The caution is not lost, because it was
        // taken over as the first of the remarks.
        note_->setText(remarks.join(u'\n'));
        note_->show();
    }
    // Where the line fails Mandel's test, the quadratic is one click away.
    offerQuadratic_->setVisible(curved && !quadratic);
}

void CalibrationWindow::ClearOwn() {
    // Empty data goes the same way as a new curve: Show clears the series and the title and
    // replots. The report's copy is emptied along with the screen.
    plotData_ = {};
    series_.Show(plotData_);
    ClearNotes();
}

// What the last figures said beside their rows; the plot follows with the
// new figures' curve.
void CalibrationWindow::ClearNotes() {
    // Hiding leaves the old text in the label, so its visibility and not its text tells whether a
    // note applies.
    note_->hide();
    offerQuadratic_->hide();
    usedBlanks_ = 0;
}

std::optional<ReportPart> CalibrationWindow::ReportRows(const engine::Distributions& t) const {
    // The base class supplies the part with its rows; where it has none, there is nothing to add
    // to and the empty result is passed on.
    std::optional<ReportPart> part = EvaluationWindow::ReportRows(t);
    if (!part) return part;
    // The method is asked first because the function box keeps its choice while standard addition
    // hides it: a quadratic left there must not title a standard addition.
    part->title = CurrentMethod() == Method::Calibration && CurrentFunction() == Function::Quadratic
                      ? QuadraticTitle
                      : MethodTitles[static_cast<int>(CurrentMethod())];
    part->settings = SettingsLine();
    part->pageOfItsOwn = true;
    // What the figures are of: the pairs left out, and for the line its a
    // and b under the standards' own letters.
    if (const QList<int>& excluded = Fit().Pairs().excluded; !excluded.isEmpty())
        part->settings += QStringLiteral(", n = %1, ausgeschlossen: %2").arg(Fit().Count()).arg(ExcludedPairsText(excluded));
    if (ShowsOtherModel()) return part;
    if (CurrentMethod() == Method::StandardAddition || CurrentFunction() == Function::Linear) {
        const engine::ResultView line = Fit().View();
        // Both rows are inserted at index 1, so the later one ends up in front: the method or
        // function at 0, then "Steigung a", then "Achsenabschnitt b". A quadratic calibration
        // skips this, as the two figures belong to the line.
        part->rows.insert(1, FigureRow{.name = QStringLiteral("Achsenabschnitt b"),
                                       .value = EngineText(line.InterceptText)});
        part->rows.insert(1, FigureRow{.name = QStringLiteral("Steigung a"), .value = EngineText(line.SlopeText),
                                       .toolTip = LettersNote});
    }
    // The Vertrauensbereich keeps what the window says of it: its y, and
    // where the approximation is poor, the caution; standard addition's
    // warnings stand under its rows.
    if (note_->isVisibleTo(this)) part->rows << FigureRow{QStringLiteral("Hinweis"), note_->text()};
    // The plot from a copy of its data, drawn afresh at the page's size.
    part->plots = {[data = plotData_, decimal = decimal_, group = group_](QCPPainter& painter, const QRect& target) {
        // The function holds copies and no pointer to the window: it can run after the window has
        // changed or closed and still draws the plot that belongs to these rows.
        PaintCalibrationPlot(painter, target, data, decimal, group);
    }};
    return part;
}

std::optional<QString> CalibrationWindow::SampleY() const {
    // What is typed wins over the lower calculator, and blanks alone count as nothing typed: "
    // 2,5 " gives "2,5", a field of spaces gives the calculator's y. That one may be missing too,
    // and then no sample is evaluated.
    if (const QString typed = sample_->text().trimmed(); !typed.isEmpty()) return typed;
    return Fit().Question(Calculator::XFromY);
}

void CalibrationWindow::ForgetInputs() {
    // Clearing a line edit from code does not emit editingFinished: the figures shown stay as they
    // are until a computation is asked for elsewhere.
    blanks_->clear();
    sample_->clear();
    addition_->Forget();
}

// The order is a contract with SetInputs: the blanks, the sample's signal, then the factors of
// standard addition.
QStringList CalibrationWindow::Inputs() const { return QStringList{blanks_->text(), sample_->text()} + addition_->Factors(); }

void CalibrationWindow::SetInputs(const QStringList& inputs) {
    // value() gives an empty string and mid() an empty list past the end, so a shorter list clears
    // the fields it does not reach.
    blanks_->setText(inputs.value(0));
    sample_->setText(inputs.value(1));
    addition_->SetFactors(inputs.mid(2));
    // setText does not emit editingFinished, so the change of the two fields is announced here,
    // once they all hold their new values.
    emit SettingsChanged();
}

QString CalibrationWindow::SettingsLine() const {
    // Standard addition uses neither the sample's y nor the blanks, so its line leaves them out
    // and adds what its own inputs report.
    if (CurrentMethod() == Method::StandardAddition)
        return QStringLiteral("Verfahren: %1, Irrtumswahrscheinlichkeit α = %2")
                   .arg(MethodNames[1], alpha_->currentText()) +
               addition_->SettingsLine();
    const engine::CalibrationSettings settings = Settings();
    const std::optional<QString> y = SampleY();
    // The y stands here as it was entered, even where ComputeCalibration reported it as no number.
    const QString asked = y ? QStringLiteral(", gemessenes y = %1").arg(*y) : QString();
    if (CurrentFunction() == Function::Quadratic)
        return QStringLiteral("Kalibrierfunktion quadratisch (ISO 8466-2), Irrtumswahrscheinlichkeit α = %1, "
                              "Messungen je Probe m = %2")
                   .arg(alpha_->currentText())
                   .arg(m_->value()) +
               asked;
    // α's text brings its own percent sign from the combo box, "5 %", while the tolerance is a
    // bare number and gets its sign from the pattern: 20 becomes "±20 %".
    QString line = QStringLiteral("Irrtumswahrscheinlichkeit α = %1, k = %2 (Kehrwert der relativen "
                                  "Ergebnisunsicherheit), Messungen je Probe m = %3, Linearitätsband ±%4 %")
                       .arg(alpha_->currentText())
                       .arg(k_->value())
                       .arg(m_->value())
                       .arg(tolerance_->value());
    // The y asked of the lower calculator, which the Vertrauensbereich is for.
    line += asked;
    // The blanks the figures used: none where one was no number.
    if (usedBlanks_ >= 2) {
        // The count comes from the last computation, the values from the field: the two agree once
        // the field's latest edit has been computed.
        QStringList values;
        for (const std::string& blank : settings.blanks) values << EngineText(blank);
        line += QStringLiteral(", %1 Leerwerte (%2)").arg(usedBlanks_).arg(values.join(QStringLiteral("; ")));
    }
    return line;
}
