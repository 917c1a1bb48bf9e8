#pragma once
// The program's one window: data entry, chart, results, equation line and
// the two extrapolation calculators.

#include <QList>
#include <QModelIndex>
#include <QStringList>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "engine/model.h"
#include "ui/data_io/outcome.h"
#include "ui/evaluations.h"
#include "ui/report.h"
#include "ui/fit_session.h"
#include "ui/locale_separators.h"
#include "ui/pair_exclusion.h"
#include "ui/platform/form_builder.h"
#include "ui/platform/tbutton.h"
#include "ui/platform/tchart.h"
#include "ui/platform/tedit.h"
#include "ui/platform/tform.h"
#include "ui/platform/tgroupbox.h"
#include "ui/platform/tlabel.h"
#include "ui/platform/tlineseries.h"
#include "ui/platform/tspinedit.h"
#include "ui/platform/tstringgrid.h"

class ChartExport;
class ModelActions;
class QAction;
class PairsFileActions;
class ResultsClipboard;
class ViewSizeActions;
class ResultsCurrency;

class TForm1 : public platform::TForm {
    Q_OBJECT
public:
    // The evaluations are the program's own unless a test brings others.
    explicit TForm1(QList<EvaluationEntry> evaluations = BuiltInEvaluations());
    ~TForm1() override;

    // The controls, in the order of the layout. Each one's objectName() is
    // its member name.
    platform::TGroupBox* GroupBox1 = nullptr;
    platform::TStringGrid* StringGrid1 = nullptr;
    platform::TChart* Chart1 = nullptr;
    platform::TGroupBox* GroupBox2 = nullptr;
    platform::TGroupBox* GroupBox4 = nullptr;
    platform::TSpinEdit* SpinEdit1 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TLineSeries* Series1 = nullptr;
    platform::TButton* Button1 = nullptr;
    platform::TButton* Button2 = nullptr;
    platform::TLineSeries* Series2 = nullptr;
    platform::TButton* Button3 = nullptr;
    platform::TEdit* Edit1 = nullptr;
    platform::TLabel* Label12 = nullptr;
    platform::TEdit* Edit2 = nullptr;
    platform::TLabel* Label14 = nullptr;
    platform::TButton* Button4 = nullptr;
    platform::TLabel* Label3 = nullptr;
    platform::TLabel* Label4 = nullptr;
    platform::TLabel* Label5 = nullptr;
    platform::TLabel* Label6 = nullptr;
    platform::TGroupBox* GroupBox3 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TLabel* Label7 = nullptr;
    platform::TLabel* Label8 = nullptr;
    platform::TLabel* Label9 = nullptr;
    platform::TLabel* Label10 = nullptr;
    platform::TLabel* Label11 = nullptr;
    platform::TLabel* Label13 = nullptr;
    platform::TLabel* Label15 = nullptr;
    platform::TLabel* Label16 = nullptr;
    platform::TLabel* Label17 = nullptr;
    platform::TLabel* Label18 = nullptr;
    platform::TLabel* Label19 = nullptr;
    platform::TLabel* Label20 = nullptr;
    platform::TLabel* Label21 = nullptr;
    platform::TLabel* Label22 = nullptr;
    platform::TLabel* Label23 = nullptr;
    platform::TLabel* Label24 = nullptr;
    platform::TLabel* Label25 = nullptr;
    platform::TEdit* Edit3 = nullptr;
    platform::TEdit* Edit4 = nullptr;
    platform::TButton* Button5 = nullptr;
    platform::TButton* Button6 = nullptr;

    // Handlers. Each runs through the error guard when an event calls it.
    void SpinEdit1Change();  // the count control's text changed
    void FormActivate();     // the window was shown for the first time
    void Button1Click();     // "Rechnen" under the table
    void Button2Click();     // "Rücksetzen" under the table
    void Button3Click();     // y from x
    void Button4Click();     // empty the y-from-x calculator
    void Button5Click();     // x from y
    void Button6Click();     // empty the x-from-y calculator

    // The steps of a calculation.
    void Hauptroutine();   // load, fit, show, enable the calculators
    void SGAuslesen();     // the rows 1..PairCount taken in, into the pairs
    void Regression();     // the fit
    void Datenanzeigen();  // the results into labels, chart and fields

    // The results as shown, each by its short name: ("a", "1,500000E+00")
    // … ("syx", …), in the order of the results panel.
    QList<std::pair<QString, QString>> ResultRows() const;
    // The equation line as one sentence: "y = +2,000000E+00 x + 1,000000E+00".
    QString EquationSentence() const;

    // Whether the results on screen answer the table: its count and first n
    // rows are exactly those the last successful calculation read. Every
    // change of the table is compared against a snapshot taken then, so
    // that an undo back to the fitted data makes them current again.
    bool ResultsCurrent() const;

    // What the last "Rechnen" fitted, and whether it is current.
    FitSession* Fit() const { return fit_; }
    // The evaluation windows ("Kennzahlen und Intervalle", "Kalibrierung" …).
    Evaluations* EvaluationList() const { return evaluations_; }
    // "Konfidenzband anzeigen" in the chart's menu, and its two lines.
    QAction* BandAction() const { return bandAction_; }
    platform::TLineSeries* BandLower() const { return bandLower_; }
    platform::TLineSeries* BandUpper() const { return bandUpper_; }

    // The one way the count changes, from the count control, the table (a
    // paste that needs more rows, an undo) and the activation alike: clamped
    // to 3..1000, it sets the count control, the table's rows and PairCount.
    void ApplyPairCount(int count);
    bool applyingCount_ = false;
    // The macro of a paste that forgot the evaluations' inputs is open until the paste is done.
    bool pasteMacroOpen_ = false;  // ApplyPairCount runs: the count it writes is no step of the user's

    // What a report of the results holds now; where there is none, the
    // copy's notice (they are not current) or the distribution library's
    // message.
    Outcome<ReportContent> CurrentReport();

    // Opens a file of pairs as "Öffnen" does (the command line's file).
    void OpenFile(const QString& path);

    // "Gewichtung" and "Gerade durch den Nullpunkt (b = 0)": the model of the
    // next fit.
    ModelActions* Models() const { return models_; }
    // "Paar ausschließen" and "Paar einbeziehen", and which rows the results
    // on screen took and left out.
    PairExclusion* Exclusion() const { return exclusion_; }
    const FitPairs& FittedPairs() const { return fit_->Pairs(); }
    // The hollow grey points of the pairs left out.
    platform::TLineSeries* ExcludedSeries() const { return excludedSeries_; }

    // The controls: place, parent, caption, tab order, handler, role,
    // tooltip and accessible texts, one row each.
    static std::span<const platform::FormLayout<TForm1>::Row> Layout();

private:
    void ApplyLocale();
    void ConnectChartAndTable();
    void ConnectExchange();
    void ConnectMenus();
    // The one place the window tells what failed or why nothing was done.
    void Tell(const Failure& failure);
    // "Bericht als PDF …": only for current results, else the copy's notice.
    void SaveReportWithDialog();
    // "Druckvorschau …" and "Drucken …".
    void PrintReport(bool preview);
    // "Paar 5: x = 2,5; y = 3,1", "Paar 7 (ausgeschlossen): …": what the
    // chart says of a point.
    QString PairToolTip(int pair) const;
    // The chart's point of a row: its series and number, or none.
    std::pair<platform::TLineSeries*, int> PointOfRow(int row) const;
    void ConfigureChart();
    void DescribeResults();
    // Greys what is stale and holds back the calculators, or gives them
    // back, as the currency changes.
    void ShowCurrency();
    void StyleSeries(bool stale);
    // The band follows the fit, drawn while current.
    void UpdateBand();
    // A calculator's "Rücksetzen": its input, its answer and the answer's
    // rows in the evaluations.
    void EmptyCalculator(platform::TEdit* input, platform::TEdit* output, Calculator calculator);
    void ConnectEvaluations(QList<EvaluationEntry> entries);
    // The rows 1 … n of the table: texts and marks, read once per press.
    QList<TableRow> ReadTable() const;
    void ShowFailedCell();
    void ClearExtrapolationFields();
    // "Lineare Regression – messung.csv", "*" after it while changed.
    void ShowTitle();
    QString document_;  // the file the table was opened from or saved as
    // The model named where the results are: the group's caption and
    // description, "rr₀" for the uncentred rr, "–" for an sb not estimated
    // (once results of that model are shown).
    void ShowModel(const engine::Model& model, bool results);
    // The model of the results on screen, or the next fit's before any.
    engine::Model ShownModel() const;

    ResultsClipboard* resultsClipboard_ = nullptr;
    ViewSizeActions* viewSize_ = nullptr;
    ChartExport* chartExport_ = nullptr;
    PairsFileActions* pairsFiles_ = nullptr;
    ModelActions* models_ = nullptr;
    PairExclusion* exclusion_ = nullptr;
    platform::TLineSeries* excludedSeries_ = nullptr;
    QWidget* help_ = nullptr;  // opened by F1
    FitSession* fit_ = nullptr;
    ResultsCurrency* currency_ = nullptr;  // the fit's: whether the results answer the table
    Evaluations* evaluations_ = nullptr;
    QAction* bandAction_ = nullptr;
    platform::TLineSeries* bandLower_ = nullptr;
    platform::TLineSeries* bandUpper_ = nullptr;
    LocaleSeparators separators_;  // the locale's, as last applied
};
