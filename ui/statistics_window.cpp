/*
 * Builds the table of the line's figures, the residuals and their two plots, and the same content
 * as a report part. Compute takes the calculators' questions and the session's moments, asks the
 * engine for intervals and turns them into rows through FigureRows, which StatisticsReport also
 * uses, so window and report word them alike. The fit's own figures are kept in fit_ and computed
 * again only when shownFit_ or shownLevel_ no longer matches. ShowResiduals hands the residual
 * rows to the table model, from which both plots and their tooltips read them back.
 */
#include "ui/statistics_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/model_actions.h"
#include "ui/engine_text.h"
#include "ui/platform/error_report.h"
#include "ui/platform/tchart.h"
#include "ui/platform/tlineseries.h"
#include "ui/distribution_library.h"

namespace {

const QString NotEstimated = QStringLiteral("b = 0 ist durch den Nullpunkt festgelegt, nicht geschätzt");
const QString NoWeightThere = QStringLiteral("die Gewichtung gibt einer Messung an dieser Stelle kein Gewicht");

}  // namespace

// The level is a fraction: 0.999 becomes 99.9, written with the default locale's decimal
// separator. Four significant digits in the 'g' format drop trailing zeros, so 0.95 gives "95 %"
// and not "95,00 %".
QString LevelText(double level) { return QLocale().toString(level * 100, 'g', 4) + QStringLiteral(" %"); }

// Collects the rows in display order: first the fit's, then those of the questions that were
// answered. xText and yText only serve the tooltips and the choice of rows; the figures come ready
// from the engine.
QList<FigureRow> FigureRows(const engine::FitIntervals& fit, const engine::QuestionIntervals& question,
                            const QString& level, const std::optional<QString>& xText,
                            const std::optional<QString>& yText, const QList<int>& excluded) {
    const bool origin = fit.model.throughOrigin;
    QList<FigureRow> rows{
        {QStringLiteral("n"), QString::number(fit.n)},
        {QStringLiteral("Freiheitsgrade"), QString::number(fit.freedom)},
        {QStringLiteral("Vertrauensniveau"), level},
        {QStringLiteral("t-Quantil"), EngineText(fit.tQuantile)},
        {QStringLiteral("a: Konfidenzintervall"), EngineText(fit.aInterval.ends), EngineText(fit.aInterval.centre)},
        {QStringLiteral("b: Konfidenzintervall"), EngineText(fit.bInterval.ends), EngineText(fit.bInterval.centre)},
        {QStringLiteral("a: t-Wert"), EngineText(fit.aTValue)},
        {QStringLiteral("a: p-Wert"), EngineText(fit.aPValue)},
        {origin ? QStringLiteral("r₀") : QStringLiteral("r"), EngineText(fit.r)},
    };
    // Index 1 is the place right after n only while n is still the first row, so this has to run
    // before the model's row is put in front.
    if (!excluded.isEmpty())
        rows.insert(1, {QStringLiteral("ausgeschlossen"), ExcludedPairsText(excluded), {},
                        QStringLiteral("in der Tabelle, aber nicht in der Rechnung")});
    // Under another model its name leads, and rows it gives no figure say why.
    if (!fit.model.IsDefault()) rows.prepend({QStringLiteral("Modell"), ModelDescription(fit.model)});
    // Through the origin the last row so far is r₀, so its tooltip must be set before the
    // questions' rows are appended. The b row is found by its name, because the rows inserted
    // above shift its index.
    if (origin) {
        rows.back().toolTip = QStringLiteral("unzentriert, aus rr₀: nicht mit r vergleichbar");
        for (FigureRow& row : rows)
            if (row.name.startsWith(QStringLiteral("b:"))) row.toolTip = NotEstimated;
    }
    // A question's rows say which answer they belong to: a question that
    // failed leaves the last answer and its rows standing.
    const auto asked = [&rows](const QString& name, const engine::IntervalFigure& figure, const QString& what) {
        // An interval whose ends read "–" has no figure, and its tooltip then adds the reason to
        // the question, as in "für x = 2: die Gewichtung gibt …".
        rows.append({name, EngineText(figure.ends), EngineText(figure.centre),
                     figure.ends == "–" ? what + QStringLiteral(": ") + NoWeightThere : what});
    };
    // Only yConfidence is tested: both y(x) rows belong to one question, and yPrediction has to be
    // filled whenever yConfidence is.
    if (question.yConfidence && xText) {
        asked(QStringLiteral("y(x): Konfidenzintervall"), *question.yConfidence, QStringLiteral("für x = %1").arg(*xText));
        asked(QStringLiteral("y(x): Prognoseintervall"), *question.yPrediction, QStringLiteral("für x = %1").arg(*xText));
    }
    if (question.xPrediction && yText)
        asked(QStringLiteral("x(y): Prognoseintervall"), *question.xPrediction, QStringLiteral("für y = %1").arg(*yText));
    return rows;
}

// Computes all figures from the session without needing a window, so the session must hold a fit:
// its moments are dereferenced. The one result is passed to FigureRows twice, as the fit's
// intervals and as the questions'.
ReportPart StatisticsReport(const engine::Distributions& t, const FitSession& fit, double level) {
    const std::optional<QString>& x = fit.Question(Calculator::YFromX);
    const std::optional<QString>& y = fit.Question(Calculator::XFromY);
    const auto text = [](const std::optional<QString>& input) {
        return input ? std::optional(input->toStdString()) : std::nullopt;
    };
    const std::shared_ptr<const engine::ExactMoments> moments = fit.Moments();
    const engine::IntervalStatistics figures = engine::ComputeIntervals(t, fit.State(), *moments, level, text(x), text(y));
    return ReportPart{.title = QStringLiteral("Kennzahlen und Intervalle"),
                      .rows = FigureRows(figures, figures, LevelText(level), x, y, fit.Pairs().excluded),
                      .residuals = WithExcluded(figures.residuals, fit.Pairs(), *moments)};
}

// The initialisers run in the order the members are declared: plot_ has to stay declared before
// residualSeries_, and qqPlot_ before its two series, or they would be given an uninitialised
// pointer.
StatisticsWindow::StatisticsWindow(QWidget* parent, const FitSession& fit)
    : EvaluationWindow(parent, fit, QStringLiteral("StatisticsWindow"), QStringLiteral("Kennzahlen und Intervalle"),
                       QStringLiteral("Kennzahlen &kopieren"),
                       {QStringLiteral("Kennzahl"), QStringLiteral("Wert"), QStringLiteral("Mitte ± halbe Breite")}),
      level_(new QComboBox(this)),
      residualTable_(new QTableView(this)),
      residualModel_(new ResidualTableModel(this)),
      plot_(new platform::TChart(this)),
      residualSeries_(plot_),
      qqPlot_(new platform::TChart(this)),
      qqPoints_(new platform::TLineSeries(qqPlot_)),
      qqLine_(new platform::TLineSeries(qqPlot_)) {
    qqPlot_->setObjectName(QStringLiteral("QuantilePlot"));
    qqPlot_->SetTitle(QStringLiteral("Normal-Q-Q-Diagramm der stud. Residuen"), QFont(), Qt::black);
    qqPlot_->SetAxisTitles(QStringLiteral("Quantil der Normalverteilung"), QStringLiteral("stud. Residuum"), QFont(),
                           Qt::black);
    qqPoints_->SetLineVisible(false);
    qqPoints_->SetMarkers(3, 1, Qt::black);
    qqPoints_->SetColor(QColor(0xC0, 0xC0, 0xC0));
    qqLine_->SetColor(Qt::red);
    qqLine_->SetLineVisible(true);
    // The index counts the points as ShowResiduals added them, which is the order of
    // quantiles_.points. That order follows the sample values and not the table, so the residual
    // is looked up by its pair number.
    connect(qqPlot_, &platform::TChart::PointHovered, this,
            [this](platform::TLineSeries* series, int index, const QPoint& position) {
                if (series != qqPoints_ || index >= static_cast<int>(quantiles_.points.size()))
                    return QToolTip::hideText();
                const engine::QuantilePoint& point = quantiles_.points[static_cast<std::size_t>(index)];
                const std::vector<engine::Residual>& residuals = ResidualRows();
                const auto of = std::find_if(residuals.begin(), residuals.end(),
                                             [&point](const engine::Residual& r) { return r.pair == point.pair; });
                if (of == residuals.end()) return QToolTip::hideText();
                const engine::Residual& r = *of;
                QToolTip::showText(position,
                                   QStringLiteral("Paar %1: stud. Residuum %2").arg(point.pair).arg(EngineText(r.studentizedText)),
                                   qqPlot_);
            });
    Table()->setObjectName(QStringLiteral("StatisticsTable"));
    residualTable_->setObjectName(QStringLiteral("ResidualTable"));
    plot_->setObjectName(QStringLiteral("ResidualPlot"));
    residualTable_->setModel(residualModel_);
    residualTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CopySelectedCells(residualTable_);
    residualTable_->horizontalHeader()->setStretchLastSection(true);
    // Rows of one height and a header as wide as its longest number, so that
    // a thousand rows are laid out at once.
    residualTable_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table()->setColumnWidth(0, 190);
    Table()->setColumnWidth(1, 300);
    for (int column = 0; column < 7; ++column) residualTable_->setColumnWidth(column, 92);
    // Each entry carries its level as data beside the text, so that Level() reads the exact number
    // and never parses a localised string.
    for (double level : engine::ConfidenceLevels) level_->addItem(LevelText(level), level);
    // The default level must be one of ConfidenceLevels. For a value not in the list findData
    // returns -1, which would leave the box without a selection.
    level_->setCurrentIndex(level_->findData(engine::DefaultConfidenceLevel));
    level_->setAccessibleName(QStringLiteral("Vertrauensniveau"));
    // Connected after the default is selected, so that filling the box does not already report a
    // changed setting.
    connect(level_, &QComboBox::currentIndexChanged, this, &StatisticsWindow::SettingsChanged);

    connect(plot_, &platform::TChart::PointHovered, this,
            [this](platform::TLineSeries* series, int index, const QPoint& position) {
                // The points of each series in the order they were added:
                // the fitted pairs', and those left out.
                const bool excluded = series == residualSeries_.excluded;
                if (!excluded && series != residualSeries_.points) return QToolTip::hideText();
                const engine::Residual* shown = nullptr;
                // The index is counted down only on rows of the hovered series' kind, because &&
                // skips the decrement for the others. With index 1 in the fitted series and pair 2
                // excluded, pair 1 lowers it to 0, pair 2 is passed over and pair 3 is found.
                // Afterwards it is negative, so no later row matches.
                for (const engine::Residual& r : ResidualRows())
                    if (r.excluded == excluded && index-- == 0) shown = &r;
                if (!shown) return QToolTip::hideText();
                const QString name = excluded ? QStringLiteral("Paar %1 (ausgeschlossen)").arg(shown->pair)
                                             : QStringLiteral("Paar %1").arg(shown->pair);
                QToolTip::showText(position, QStringLiteral("%1: Residuum %2").arg(name, EngineText(shown->residualText)),
                                   plot_);
            });

    auto* levelLabel = new QLabel(QStringLiteral("&Vertrauensniveau:"), this);
    levelLabel->setBuddy(level_);
    SettingsRow()->addWidget(levelLabel);
    SettingsRow()->addWidget(level_);
    auto* plots = new QTabWidget(this);
    plots->addTab(plot_, QStringLiteral("&Residuen"));
    plots->addTab(qqPlot_, QStringLiteral("&Normal-Q-Q"));
    auto* bottom = new QHBoxLayout;
    // The stretch factors give the table twice the plots' share of the width.
    bottom->addWidget(plots, 1);
    bottom->addWidget(residualTable_, 2);
    FiguresPage()->addLayout(bottom, 2);
    resize(1060, 700);
}

double StatisticsWindow::Level() const { return level_->currentData().toDouble(); }

QString StatisticsWindow::SettingsLine() const {
    return QStringLiteral("Vertrauensniveau %1").arg(level_->currentText());
}

// Forgetting shownFit_ matters as much as emptying the views: with it still set, a later Compute
// for the same moments would take the figures as present and leave the plots empty. shownLevel_
// may stay, since an empty shownFit_ already forces the computation.
void StatisticsWindow::ClearOwn() {
    fit_ = {};
    residualModel_->Show({}, 2, 0);
    shownFit_.reset();
    residualSeries_.Show({});
    plot_->replot();
    quantiles_ = {};
    qqPoints_->Clear();
    qqLine_->Clear();
    qqPlot_->replot();
}

void StatisticsWindow::SetSeparators(const QString& decimal, const QString& group) {
    plot_->SetSeparators(decimal, group);
    qqPlot_->SetSeparators(decimal, group);
    qqPlot_->replot();
    plot_->replot();
}

void StatisticsWindow::Compute(const engine::Distributions& t, const FitSession& fit) {
    const std::optional<QString>& xText = fit.Question(Calculator::YFromX);
    const std::optional<QString>& yText = fit.Question(Calculator::XFromY);
    const std::optional<std::string> x = xText ? std::optional(xText->toStdString()) : std::nullopt;
    const std::optional<std::string> y = yText ? std::optional(yText->toStdString()) : std::nullopt;
    std::shared_ptr<const engine::ExactMoments> moments = fit.Moments();
    // The question first: its error leaves the window as it was.
    const engine::QuestionIntervals question = engine::ComputeQuestionIntervals(t, *moments, Level(), x, y);
    // Fits are told apart by the address of their moments. shownFit_ shares ownership of them, so
    // a new fit cannot reuse that address while the old one is remembered.
    if (moments != shownFit_ || Level() != shownLevel_) {
        fit_ = engine::ComputeFitIntervals(t, fit.State(), *moments, Level());
        // Decided before moments is moved from below. A change of level alone, say from 95 to 99
        // %, computes fit_ again but leaves the residual table and plots as they are.
        const bool newFit = moments != shownFit_;
        if (newFit) ShowResiduals(t, WithExcluded(fit_.residuals, fit.Pairs(), *moments));
        // The fit is recorded after its residuals are shown: if an exception comes first, the next
        // call for this fit computes it again.
        shownFit_ = std::move(moments);
        shownLevel_ = Level();
    }
    SetRows(FigureRows(fit_, question, level_->currentText(), xText, yText, fit.Pairs().excluded));
}

std::optional<ReportPart> StatisticsWindow::ReportRows(const engine::Distributions& t) const {
    // The rows on screen are reused only if the window is visible, shows figures and these belong
    // to the session's present fit. Otherwise they are computed at the level selected in the box.
    if (!isVisible() || !ShowsFigures() || shownFit_ != Fit().Moments()) return StatisticsReport(t, Fit(), Level());
    return ReportPart{.title = Title(), .rows = Rows(), .residuals = ResidualRows()};
}

// Reads the model and n from fit_, so fit_ must already belong to these rows. The rows are moved
// into the table model and from then on read from there, which keeps table, plots and tooltips on
// one list.
void StatisticsWindow::ShowResiduals(const engine::Distributions& t, std::vector<engine::Residual> rows) {
    residualModel_->Show(std::move(rows), fit_.model.Coefficients(), fit_.n);
    const std::vector<engine::Residual>& residuals = ResidualRows();
    residualSeries_.Show(residuals);  // marking the same points
    plot_->ReplotIfShown();
    // The points in order of their sample values; a line series keeps its x
    // sorted, and so do the theoretical quantiles.
    quantiles_ = engine::NormalQuantiles(t, residuals);
    qqPoints_->Clear();
    qqLine_->Clear();
    for (const engine::QuantilePoint& point : quantiles_.points) qqPoints_->AddXY(point.theoretical, point.sample);
    // The line runs from the first to the last theoretical quantile and needs two points. With
    // intercept 0.1 and slope 0.9, quantiles of -1.5 and 1.5 give the ends -1.25 and 1.45.
    if (quantiles_.points.size() >= 2)
        for (double z : {quantiles_.points.front().theoretical, quantiles_.points.back().theoretical})
            qqLine_->AddXY(z, quantiles_.intercept + quantiles_.slope * z);
    qqPlot_->ReplotIfShown();
}
