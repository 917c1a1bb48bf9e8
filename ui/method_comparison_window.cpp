/*
 * Reads the settings from its boxes and fields, has the engine compare the two methods on the
 * fit's pairs, and shows the outcome as table rows and two charts. A changed setting goes to the
 * inherited SettingsChanged. Compute keeps what the charts need in plotData_ and the table rows in
 * pairRows_; the tooltips and the report's plots read these copies instead of computing again. An
 * index in a combo box is an index in the choice array it was filled from, which is how Settings
 * gets back from an entry to its engine value.
 */
#include "ui/method_comparison_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>

#include "engine/errors.h"
#include "ui/engine_text.h"
#include "ui/platform/error_report.h"
#include "ui/platform/tchart.h"
#include "ui/platform/tlineseries.h"

namespace {

// The choices as the window offers them, each with its engine value.
template <class Value>
struct Choice {
    // UTF-8, as Fill decodes it for the box; the chosen scale's text also names the difference on
    // the axis and in the tooltips.
    const char* text;
    Value value;
};

// The order in these arrays is the order in the boxes, and the first entry is the one a box starts
// with, except for the level. Moving an entry therefore changes a default.
constexpr Choice<engine::ErrorForm> ErrorForms[] = {
    {"Standardabweichungen", engine::ErrorForm::StandardDeviation},
    {"Variationskoeffizienten", engine::ErrorForm::CoefficientOfVariation}};
constexpr Choice<double> Levels[] = {{"90 %", 0.90}, {"95 %", 0.95}, {"99 %", 0.99}};
constexpr Choice<engine::RankRule> Rules[] = {{"Regel von 1983", engine::RankRule::Paper1983},
                                              {"Regel CLSI EP09 / mcr", engine::RankRule::Clsi}};
constexpr Choice<engine::DifferenceScale> Scales[] = {{"Differenz y − x", engine::DifferenceScale::Difference},
                                                      {"Verhältnis y / x", engine::DifferenceScale::Ratio},
                                                      {"Prozent 100·(y − x)/Mittel", engine::DifferenceScale::Percent}};
constexpr Choice<engine::AgreementFactor> Factors[] = {{"z(0,975) = 1,959964", engine::AgreementFactor::Quantile},
                                                       {"1,96", engine::AgreementFactor::OneNinetySix},
                                                       {"2", engine::AgreementFactor::Two}};

// Taking the array by reference lets the compiler deduce N, and adding the entries in array order
// to an empty box keeps both indexes equal, which Chosen relies on.
template <class Value, std::size_t N>
void Fill(QComboBox* box, const Choice<Value> (&choices)[N], const char* name) {
    box->setObjectName(QString::fromLatin1(name));
    for (const Choice<Value>& choice : choices) box->addItem(QString::fromUtf8(choice.text));
}

template <class Value, std::size_t N>
Value Chosen(const QComboBox* box, const Choice<Value> (&choices)[N]) {
    // The clamp keeps the access inside the array even without a current entry: index -1 becomes
    // the largest size_t and yields the last choice, for three levels index 2.
    return choices[std::clamp<std::size_t>(static_cast<std::size_t>(box->currentIndex()), 0, N - 1)].value;
}

}  // namespace

// The two series members take the charts in their constructors, so the charts have to stay
// declared before them in the class: members are initialized in the order of declaration, not in
// that of this list.
MethodComparisonWindow::MethodComparisonWindow(QWidget* parent, const FitSession& fit)
    : EvaluationWindow(parent, fit, QStringLiteral("MethodComparisonWindow"), QStringLiteral("Methodenvergleich"),
                       QStringLiteral("Methodenvergleich k&opieren"), {QStringLiteral("Kennzahl"), QStringLiteral("Wert")}),
      errors_(new QComboBox(this)),
      level_(new QComboBox(this)),
      rule_(new QComboBox(this)),
      scale_(new QComboBox(this)),
      factor_(new QComboBox(this)),
      errorX_(new QLineEdit(this)),
      errorY_(new QLineEdit(this)),
      pairsPlot_(new platform::TChart(this)),
      differencePlot_(new platform::TChart(this)),
      pairsSeries_(pairsPlot_),
      differenceSeries_(differencePlot_) {
    Table()->setObjectName(QStringLiteral("MethodComparisonTable"));
    Table()->setColumnWidth(0, 420);
    pairsPlot_->setObjectName(QStringLiteral("PairsPlot"));
    differencePlot_->setObjectName(QStringLiteral("DifferencePlot"));
    Fill(errors_, ErrorForms, "Errors");
    Fill(level_, Levels, "Level");
    // Entry 1 is 95 %. The other boxes keep entry 0, which Qt makes current when the first item
    // goes into an empty box.
    level_->setCurrentIndex(1);
    Fill(rule_, Rules, "Rule");
    Fill(scale_, Scales, "Scale");
    Fill(factor_, Factors, "Factor");
    errorX_->setObjectName(QStringLiteral("ErrorX"));
    errorY_->setObjectName(QStringLiteral("ErrorY"));
    for (QLineEdit* field : {errorX_, errorY_}) {
        // An empty field stands for equal errors, and the placeholder says so.
        field->setPlaceholderText(QStringLiteral("gleich"));
        field->setMaximumWidth(110);
        // editingFinished comes on Enter or when the field loses the focus, not on each key, so a
        // number half typed is not computed with or reported as an error.
        connect(field, &QLineEdit::editingFinished, this, &MethodComparisonWindow::SettingsChanged);
    }
    errors_->setToolTip(QStringLiteral("Wie die Fehler der Methoden angegeben sind: λ = σ²_x / σ²_y; aus "
                                       "Variationskoeffizienten bei x̄ und ȳ. Beide leer: gleiche Fehler, "
                                       "orthogonale Regression (λ = 1)."));
    rule_->setToolTip(QStringLiteral("Die Ränge des Konfidenzintervalls: M₁ = round((N − C)/2), M₂ = N − M₁ + 1 "
                                     "(Passing und Bablok 1983), oder je einen Rang weiter innen (CLSI EP09, R mcr)."));
    factor_->setToolTip(QStringLiteral("Die Übereinstimmungsgrenzen sind Bias ± Faktor · s; z(0,975) ist das genaue "
                                       "Quantil, 1,96 und 2 die gerundeten Werte anderer Programme."));
    // Connected only after the boxes are filled and the level is set, as both change the current
    // index and would otherwise ask for a computation while the window is still being built.
    for (QComboBox* box : {errors_, level_, rule_, scale_, factor_})
        connect(box, &QComboBox::currentIndexChanged, this, &MethodComparisonWindow::SettingsChanged);

    AddLabelled(SettingsRow(), QStringLiteral("Deming-&Fehler:"), errors_);
    AddLabelled(SettingsRow(), QStringLiteral("Methode &1 (x):"), errorX_);
    AddLabelled(SettingsRow(), QStringLiteral("Methode &2 (y):"), errorY_);
    AddLabelled(SettingsRow(), QStringLiteral("&Niveau:"), level_);
    QHBoxLayout* second = AddSettingsRow();
    AddLabelled(second, QStringLiteral("Passing–&Bablok:"), rule_);
    AddLabelled(second, QStringLiteral("Bland–&Altman:"), scale_);
    AddLabelled(second, QStringLiteral("&Grenzen:"), factor_);
    second->addStretch();

    // A point under the pointer is named by its table row, as in the main chart.
    const auto named = [this](platform::TChart* chart, platform::TLineSeries* points, bool differences) {
        // The inner lambda captures by value because it outlives this constructor's locals; with
        // the window as context, the connection ends when the window goes.
        connect(chart, &platform::TChart::PointHovered, this,
                [this, chart, points, differences](platform::TLineSeries* series, int index, const QPoint& position) {
                    // The fitted lines have points of their own, but these are no pairs, so
                    // hovering over them hides the tooltip. The index is checked against pairRows_
                    // alone: pairs and differences must hold an entry for each of its entries, in
                    // the same order.
                    if (series != points || index < 0 || index >= static_cast<int>(pairRows_.size()))
                        return QToolTip::hideText();
                    const auto& [first, second] =
                        (differences ? plotData_.differences : plotData_.pairs)[static_cast<std::size_t>(index)];
                    const QString values =
                        differences ? QStringLiteral("Mittel %1, %2 = %3")
                                          .arg(EngineText(engine::FormatScientific(first)), plotData_.differenceName,
                                               EngineText(engine::FormatScientific(second)))
                                    : QStringLiteral("x = %1, y = %2")
                                          .arg(EngineText(engine::FormatScientific(first)),
                                               EngineText(engine::FormatScientific(second)));
                    // The row number is put in before the text, so what the text contains is never
                    // searched for placeholders.
                    QToolTip::showText(position,
                                       QStringLiteral("Paar %1: %2").arg(pairRows_[static_cast<std::size_t>(index)]).arg(values),
                                       chart);
                });
    };
    // Connected to the points series of each chart; the flag picks the vector its indexes refer
    // to.
    named(pairsPlot_, pairsSeries_.points, false);
    named(differencePlot_, differenceSeries_.points, true);
    auto* plots = new QTabWidget(this);
    plots->addTab(pairsPlot_, QStringLiteral("&Paare und Geraden"));
    plots->addTab(differencePlot_, QStringLiteral("Bland–Altman-&Diagramm"));
    FiguresPage()->addWidget(plots, 2);
    resize(900, 760);
}

engine::MethodComparisonSettings MethodComparisonWindow::Settings() const {
    engine::MethodComparisonSettings settings;
    settings.errors = Chosen(errors_, ErrorForms);
    // The errors go on as text, trimmed but not parsed. The engine reads the numbers, and its
    // EConvertError for a text it cannot read is caught in Compute.
    settings.errorX = errorX_->text().trimmed().toStdString();
    settings.errorY = errorY_->text().trimmed().toStdString();
    settings.level = Chosen(level_, Levels);
    settings.rule = Chosen(rule_, Rules);
    settings.scale = Chosen(scale_, Scales);
    settings.factor = Chosen(factor_, Factors);
    return settings;
}

void MethodComparisonWindow::Compute(const engine::Distributions& t, const FitSession& fit) {
    engine::MethodComparisonSettings settings = Settings();
    // Held in a local until the engine has succeeded; the table, plotData_ and pairRows_ are
    // changed only after that, so that they keep belonging to the same result.
    engine::MethodComparison result;
    try {
        result = engine::CompareMethods(t, fit.State(), settings);
    } catch (const engine::EConvertError& error) {
        // An error text that is no number is named; the figures stand with
        // equal errors.
        platform::ReportError(platform::MessageOf(error));
        // Both texts are cleared even if just one is unreadable, because one error without the
        // other would be refused in the second call, outside this try block.
        settings.errorX.clear();
        settings.errorY.clear();
        result = engine::CompareMethods(t, fit.State(), settings);
    }
    // Any other refusal (one error without the other, a ratio at x = 0)
    // leaves the window as it was; the frame shows it.
    QList<FigureRow> rows;
    for (const engine::CalibrationRow& row : result.rows) rows << FigureRow{EngineText(row.name), EngineText(row.value)};
    SetRows(std::move(rows));
    const engine::RegressionState& state = fit.State();
    // Reset before the loop below appends, or the pairs of the last computation would stay in
    // front of the new ones.
    plotData_ = {};
    pairRows_ = fit.Pairs().fitted;
    // The engine's arrays count from 1 and the vector from 0: XData[1] becomes pairs[0], which
    // belongs to pairRows_[0].
    for (int i = 1; i <= state.PairCount; ++i) plotData_.pairs.emplace_back(state.XData[i], state.YData[i]);
    plotData_.deming = result.deming;
    plotData_.passingBablok = result.passingBablok;
    plotData_.differences = result.differences;
    plotData_.hasLimits = result.hasLimits;
    plotData_.bias = result.bias;
    plotData_.lower = result.lower;
    plotData_.upper = result.upper;
    // The entry's text serves as the name of the difference, for instance "Verhältnis y / x" for
    // the ratio.
    plotData_.differenceName = QString::fromUtf8(Scales[static_cast<std::size_t>(scale_->currentIndex())].text);
    pairsSeries_.Show(plotData_);
    differenceSeries_.Show(plotData_);
    // Show has only exchanged the series' points; the charts are redrawn here, after both are
    // filled.
    pairsPlot_->replot();
    differencePlot_->replot();
}

void MethodComparisonWindow::ClearOwn() {
    // Emptied data makes Show stop right after clearing its series, and empty pairRows_ makes the
    // hover handler turn down each index.
    plotData_ = {};
    pairRows_.clear();
    pairsSeries_.Show(plotData_);
    differenceSeries_.Show(plotData_);
    pairsPlot_->replot();
    differencePlot_->replot();
}

void MethodComparisonWindow::SetSeparators(const QString& decimal, const QString& group) {
    // Kept besides being handed to the charts, because ReportRows gives them to charts it creates
    // later.
    decimal_ = decimal;
    group_ = group;
    for (platform::TChart* chart : {pairsPlot_, differencePlot_}) {
        chart->SetSeparators(decimal, group);
        chart->replot();
    }
}

QString MethodComparisonWindow::SettingsLine() const {
    const QString x = errorX_->text().trimmed(), y = errorY_->text().trimmed();
    // Only with both fields empty are the errors equal. With 2 and 3 entered as standard
    // deviations the text reads "Standardabweichungen 2 (x) und 3 (y)".
    const QString errors = x.isEmpty() && y.isEmpty()
                               ? QStringLiteral("gleiche Fehler (λ = 1, orthogonale Regression)")
                               : QStringLiteral("%1 %2 (x) und %3 (y)").arg(errors_->currentText(), x, y);
    return QStringLiteral("x Methode 1, y Methode 2; Niveau %1; Deming: %2; Passing–Bablok: %3; Bland–Altman: %4, "
                          "Grenzen Bias ± %5 · s")
        .arg(level_->currentText(), errors, rule_->currentText(), scale_->currentText(), factor_->currentText());
}

std::optional<ReportPart> MethodComparisonWindow::ReportRows(const engine::Distributions& t) const {
    std::optional<ReportPart> part = EvaluationWindow::ReportRows(t);
    // Where the base class has nothing to report, there are no plots either.
    if (!part) return part;
    part->title = QStringLiteral("Methodenvergleich: Deming, Passing–Bablok, Bland–Altman");
    part->settings = SettingsLine();
    part->pageOfItsOwn = true;
    // The plots from a copy of their data, drawn afresh at the page's size.
    const auto plot = [data = plotData_, decimal = decimal_, group = group_](bool differences) {
        return [data, decimal, group, differences](QCPPainter& painter, const QRect& target) {
            // The chart lives for one painting and has no parent, so nothing of it appears in the
            // window.
            platform::TChart chart(nullptr);
            chart.resize(480, 360);  // fonts at a size that reads on half a page
            chart.SetSeparators(decimal, group);
            // The series struct is a temporary that holds plain pointers and has no destructor of
            // its own; the series it put into the chart are still there when the chart is painted.
            if (differences)
                DifferenceSeries(&chart).Show(data);
            else
                PairsSeries(&chart).Show(data);
            chart.replot();
            chart.PaintInto(painter, target);
        };
    };
    // The pairs come first, then the differences, as in the window's tabs.
    part->plots = {plot(false), plot(true)};
    return part;
}
