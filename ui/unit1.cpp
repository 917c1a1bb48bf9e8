#include "ui/unit1.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>
#include <algorithm>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "ui/chart_export.h"
#include "ui/about_box.h"
#include "ui/data_io/file_writing.h"
#include "ui/evaluations.h"
#include "ui/fit_session.h"
#include "ui/report.h"
#include "ui/report_printing.h"
#include "ui/save_dialog.h"
#include "ui/help_window.h"
#include "ui/locale_separators.h"
#include "ui/pairs_file_actions.h"
#include "ui/paste_notice.h"
#include "ui/platform/application.h"
#include "ui/platform/busy_cursor.h"
#include "ui/engine_text.h"
#include "ui/platform/error_report.h"
#include "ui/platform/png_icon.h"
#include "ui/results_clipboard.h"
#include "ui/results_currency.h"
#include "ui/distribution_library.h"
#include "ui/model_actions.h"
#include "ui/view_size.h"
#include "ui/window_menus.h"

using namespace platform;
using Layout1 = FormLayout<TForm1>;
#define FORM_CONTROL(name) Layout1::Control{&TForm1::name, #name}

// The window's layout, in the order the controls are declared. A parent
// always comes before its children.
std::span<const Layout1::Row> TForm1::Layout() {
    static const Layout1::Row layout[] = {
        {.control = FORM_CONTROL(GroupBox1), .place = {16, 8, 169, 401}, .caption = "Dateneingabe", .tabOrder = 0},
        {.control = FORM_CONTROL(StringGrid1), .parent = &TForm1::GroupBox1, .place = {16, 24, 137, 281}, .tabOrder = 0, .accessibleName = "Wertepaare", .description = "Tabelle der Wertepaare: Spalte x und Spalte y, eine Zeile je Paar"},
        {.control = FORM_CONTROL(Chart1), .place = {200, 16, 369, 393}, .accessibleName = "Auftragung von y gegen x", .description = "Diagramm der Messpunkte und der Ausgleichsgeraden"},
        {.control = FORM_CONTROL(GroupBox2), .place = {16, 416, 233, 81}, .caption = "Ergebnis der linearen Regression:   y = ax + b", .tabOrder = 2, .accessibleName = "Ergebnis der linearen Regression", .description = "y = ax + b"},
        {.control = FORM_CONTROL(GroupBox4), .place = {584, 8, 137, 401}, .caption = "Extrapolation", .tabOrder = 3},
        {.control = FORM_CONTROL(SpinEdit1), .parent = &TForm1::GroupBox1, .place = {104, 320, 49, 22}, .caption = "3", .tabOrder = 1, .handler = &TForm1::SpinEdit1Change, .accessibleName = "Anzahl der Wertepaare", .description = "Wie viele Zeilen der Tabelle gerechnet werden, 3 bis 1000"},
        {.control = FORM_CONTROL(Label1), .parent = &TForm1::GroupBox1, .place = {32, 328, 59, 13}, .caption = "Wertepaare:", .toolTip = "Anzahl der Wertepaare, die gerechnet werden (3 bis 1000)"},
        {.control = FORM_CONTROL(Series1), .parent = &TForm1::Chart1},
        {.control = FORM_CONTROL(Button1), .parent = &TForm1::GroupBox1, .place = {16, 360, 65, 25}, .caption = "Rechnen", .tabOrder = 2, .handler = &TForm1::Button1Click, .afterwards = &TForm1::ShowFailedCell, .toolTip = "Die Ausgleichsgerade durch die Wertepaare berechnen"},
        {.control = FORM_CONTROL(Button2), .parent = &TForm1::GroupBox1, .place = {88, 360, 65, 25}, .caption = "Rücksetzen", .tabOrder = 3, .handler = &TForm1::Button2Click, .toolTip = "Tabelle, Ergebnisse und Diagramm leeren"},
        {.control = FORM_CONTROL(Series2), .parent = &TForm1::Chart1},
        {.control = FORM_CONTROL(Button3), .parent = &TForm1::GroupBox4, .place = {16, 136, 105, 25}, .caption = "Rechnen", .tabOrder = 0, .handler = &TForm1::Button3Click, .enabled = false, .toolTip = "Den y-Wert zum eingegebenen x berechnen"},
        {.control = FORM_CONTROL(Edit1), .parent = &TForm1::GroupBox4, .place = {40, 56, 81, 21}, .tabOrder = 1, .accessibleName = "x", .description = "x, zu dem der y-Wert der Geraden berechnet wird"},
        {.control = FORM_CONTROL(Label12), .parent = &TForm1::GroupBox4, .place = {16, 64, 14, 13}, .caption = "x =", .toolTip = "x, zu dem y berechnet wird"},
        {.control = FORM_CONTROL(Edit2), .parent = &TForm1::GroupBox4, .place = {40, 96, 81, 21}, .tabOrder = 2, .role = Role::Result, .readOnly = true, .accessibleName = "y", .description = "Der berechnete y-Wert"},
        {.control = FORM_CONTROL(Label14), .parent = &TForm1::GroupBox4, .place = {16, 104, 14, 13}, .caption = "y =", .toolTip = "y = a·x + b zum eingegebenen x"},
        {.control = FORM_CONTROL(Button4), .parent = &TForm1::GroupBox4, .place = {16, 176, 105, 25}, .caption = "Rücksetzen", .tabOrder = 3, .handler = &TForm1::Button4Click, .enabled = false, .toolTip = "x und y des oberen Rechners leeren"},
        {.control = FORM_CONTROL(Label3), .parent = &TForm1::GroupBox2, .place = {8, 24, 18, 13}, .caption = "a = ", .toolTip = "a: Steigung der Ausgleichsgeraden", .accessibleName = "a ="},
        {.control = FORM_CONTROL(Label4), .parent = &TForm1::GroupBox2, .place = {8, 40, 15, 13}, .caption = "b =", .toolTip = "b: Achsenabschnitt der Ausgleichsgeraden (y bei x = 0)"},
        {.control = FORM_CONTROL(Label5), .parent = &TForm1::GroupBox2, .place = {120, 56, 24, 13}, .caption = "syx =", .toolTip = "syx: Standardfehler der Schätzung (Streuung der Punkte um die Gerade)"},
        {.control = FORM_CONTROL(Label6), .parent = &TForm1::GroupBox2, .place = {8, 56, 18, 13}, .caption = "rr = ", .toolTip = "rr: Bestimmtheitsmaß (Quadrat des Korrelationskoeffizienten)", .accessibleName = "rr ="},
        {.control = FORM_CONTROL(GroupBox3), .place = {264, 416, 457, 81}, .caption = "Geradengleichung", .tabOrder = 4},
        {.control = FORM_CONTROL(Label2), .parent = &TForm1::GroupBox2, .place = {32, 24, 70, 13}, .caption = "0,000000E+00", .role = Role::ResultValue, .toolTip = "a: Steigung der Ausgleichsgeraden", .accessibleName = "a", .description = "Steigung der Geraden"},
        {.control = FORM_CONTROL(Label7), .parent = &TForm1::GroupBox2, .place = {120, 24, 23, 13}, .caption = "sa  =", .toolTip = "sa: Standardfehler der Steigung a", .accessibleName = "sa ="},
        {.control = FORM_CONTROL(Label8), .parent = &TForm1::GroupBox2, .place = {120, 40, 23, 13}, .caption = "sb  =", .toolTip = "sb: Standardfehler des Achsenabschnitts b", .accessibleName = "sb ="},
        {.control = FORM_CONTROL(Label9), .parent = &TForm1::GroupBox2, .place = {32, 40, 70, 13}, .caption = "0,000000E+00", .role = Role::ResultValue, .toolTip = "b: Achsenabschnitt der Ausgleichsgeraden (y bei x = 0)", .accessibleName = "b", .description = "Achsenabschnitt der Geraden"},
        {.control = FORM_CONTROL(Label10), .parent = &TForm1::GroupBox2, .place = {32, 56, 70, 13}, .caption = "0,000000E+00", .role = Role::ResultValue, .toolTip = "rr: Bestimmtheitsmaß (Quadrat des Korrelationskoeffizienten)", .accessibleName = "rr", .description = "Bestimmtheitsmaß"},
        {.control = FORM_CONTROL(Label11), .parent = &TForm1::GroupBox2, .place = {152, 24, 70, 13}, .caption = "0,000000E+00", .role = Role::ResultValue, .toolTip = "sa: Standardfehler der Steigung a", .accessibleName = "sa", .description = "Standardfehler der Steigung"},
        {.control = FORM_CONTROL(Label13), .parent = &TForm1::GroupBox2, .place = {152, 40, 70, 13}, .caption = "0,000000E+00", .role = Role::ResultValue, .toolTip = "sb: Standardfehler des Achsenabschnitts b", .accessibleName = "sb", .description = "Standardfehler des Achsenabschnitts"},
        {.control = FORM_CONTROL(Label15), .parent = &TForm1::GroupBox2, .place = {152, 56, 70, 13}, .caption = "0,000000E+00", .role = Role::ResultValue, .toolTip = "syx: Standardfehler der Schätzung (Streuung der Punkte um die Gerade)", .accessibleName = "syx", .description = "Standardfehler der Schätzung"},
        {.control = FORM_CONTROL(Label16), .parent = &TForm1::GroupBox3, .place = {16, 32, 33, 27}, .caption = "y =", .role = Role::Result, .type = Type::Equation, .toolTip = "Die Geradengleichung y = a·x + b"},
        {.control = FORM_CONTROL(Label17), .parent = &TForm1::GroupBox3, .place = {56, 32, 14, 27}, .caption = "+", .role = Role::ResultValue, .type = Type::Equation, .toolTip = "Vorzeichen der Steigung a", .accessibleName = "Vorzeichen der Steigung"},
        {.control = FORM_CONTROL(Label18), .parent = &TForm1::GroupBox3, .place = {72, 32, 154, 27}, .caption = "0,000000E+00", .role = Role::ResultValue, .type = Type::Equation, .toolTip = "Betrag der Steigung a", .accessibleName = "Betrag der Steigung"},
        {.control = FORM_CONTROL(Label19), .parent = &TForm1::GroupBox3, .place = {232, 32, 11, 27}, .caption = "x", .role = Role::Result, .type = Type::Equation, .toolTip = "Die Geradengleichung y = a·x + b"},
        {.control = FORM_CONTROL(Label20), .parent = &TForm1::GroupBox3, .place = {256, 32, 14, 27}, .caption = "+", .role = Role::ResultValue, .type = Type::Equation, .toolTip = "Vorzeichen des Achsenabschnitts b", .accessibleName = "Vorzeichen des Achsenabschnitts"},
        {.control = FORM_CONTROL(Label21), .parent = &TForm1::GroupBox3, .place = {288, 32, 154, 27}, .caption = "0,000000E+00", .role = Role::ResultValue, .type = Type::Equation, .toolTip = "Betrag des Achsenabschnitts b", .accessibleName = "Betrag des Achsenabschnitts"},
        {.control = FORM_CONTROL(Label22), .parent = &TForm1::GroupBox4, .place = {16, 32, 79, 13}, .caption = "eines y - Wertes:", .toolTip = "Den y-Wert der Geraden zu einem x berechnen"},
        {.control = FORM_CONTROL(Label23), .parent = &TForm1::GroupBox4, .place = {16, 224, 79, 13}, .caption = "eines x - Wertes:", .toolTip = "Den x-Wert der Geraden zu einem y berechnen"},
        {.control = FORM_CONTROL(Label24), .parent = &TForm1::GroupBox4, .place = {16, 256, 14, 13}, .caption = "y =", .toolTip = "y, zu dem x berechnet wird"},
        {.control = FORM_CONTROL(Label25), .parent = &TForm1::GroupBox4, .place = {16, 288, 14, 13}, .caption = "x =", .toolTip = "x = (y − b) / a zum eingegebenen y"},
        {.control = FORM_CONTROL(Edit3), .parent = &TForm1::GroupBox4, .place = {40, 248, 81, 21}, .tabOrder = 4, .accessibleName = "y", .description = "y, zu dem der x-Wert der Geraden berechnet wird"},
        {.control = FORM_CONTROL(Edit4), .parent = &TForm1::GroupBox4, .place = {40, 288, 81, 21}, .tabOrder = 5, .role = Role::Result, .readOnly = true, .accessibleName = "x", .description = "Der berechnete x-Wert"},
        {.control = FORM_CONTROL(Button5), .parent = &TForm1::GroupBox4, .place = {16, 328, 105, 25}, .caption = "Rechnen", .tabOrder = 6, .handler = &TForm1::Button5Click, .enabled = false, .toolTip = "Den x-Wert zum eingegebenen y berechnen"},
        {.control = FORM_CONTROL(Button6), .parent = &TForm1::GroupBox4, .place = {16, 368, 105, 25}, .caption = "Rücksetzen", .tabOrder = 7, .handler = &TForm1::Button6Click, .enabled = false, .toolTip = "y und x des unteren Rechners leeren"},
    };
    return layout;
}

namespace {

// Which label shows which value text, after a calculation and after a reset.
// The first six are the results, which the clipboard names by their labels'
// accessible names ("a" … "syx"); the last two are the equation's
// magnitudes.
const struct {
    bool result;
    TLabel* TForm1::*label;
    std::string engine::ResetTexts::*text;
} ValueLabels[] = {
    {true, &TForm1::Label2, &engine::ResetTexts::SlopeText},
    {true, &TForm1::Label9, &engine::ResetTexts::InterceptText},
    {true, &TForm1::Label10, &engine::ResetTexts::RrText},
    {true, &TForm1::Label11, &engine::ResetTexts::SaText},
    {true, &TForm1::Label13, &engine::ResetTexts::SbText},
    {true, &TForm1::Label15, &engine::ResetTexts::SyxText},
    {false, &TForm1::Label18, &engine::ResetTexts::SlopeMagnitudeText},
    {false, &TForm1::Label21, &engine::ResetTexts::InterceptMagnitudeText},
};

TEdit* TForm1::* const ExtrapolationFields[] = {&TForm1::Edit1, &TForm1::Edit2, &TForm1::Edit3, &TForm1::Edit4};

const QString StaleToolTip =
    QStringLiteral("Die Tabelle wurde seit der letzten Rechnung geändert. „Rechnen“ aktualisiert die Ergebnisse.");
// Why the results cannot be copied: a failure, a changed table, nothing yet.
const QString FailedNotice = QStringLiteral(
    "Die letzte Rechnung ist fehlgeschlagen. Es gibt keine Ergebnisse, die zur Tabelle gehören; kopiert wurde nichts.");
const QString StaleNotice = QStringLiteral(
    "Die Tabelle wurde seit der letzten Rechnung geändert; kopiert wurde nichts. „Rechnen“ aktualisiert die "
    "Ergebnisse.");
// What the model's results say of themselves through the origin.
const QString NotEstimatedToolTip =
    QStringLiteral("sb: nicht geschätzt: die Gerade geht durch den Nullpunkt (b = 0)");
const QString UncentredToolTip = QStringLiteral("unzentriert: 1 − Σ(y − ŷ)²/Σy², nicht mit rr vergleichbar");
const QString NothingYetNotice =
    QStringLiteral("Es gibt noch keine Ergebnisse zum Kopieren. „Rechnen“ berechnet sie aus der Tabelle.");

}  // namespace

TForm1::TForm1(QList<EvaluationEntry> evaluations) : TForm(QSize(738, 515), QStringLiteral("Lineare Regression")) {
    setObjectName(QStringLiteral("Form1"));
    QApplication::setWindowIcon(PngSetIcon(QStringLiteral(":/icons/regression-%1.png"), {REGRESSION_ICON_SIZES}));
    setWindowIcon(QApplication::windowIcon());
    setFont(StandardFont());
    Layout1::Build(*this, Layout());
    // Every way the table changes is compared with what the last calculation
    // read: typing, paste, cut, delete, undo and redo, a file, the count and
    // "Rücksetzen".
    fit_ = new FitSession(
        this, [this](int column, int row) { return StringGrid1->Cells(column, row); },
        [this](int row) { return StringGrid1->Excluded(row); }, [this] { return StringGrid1->RowCount() - 1; });
    currency_ = fit_->Currency();
    StringGridModel* model = StringGrid1->Model();
    connect(model, &QAbstractItemModel::dataChanged, currency_, &ResultsCurrency::CellsChanged);
    connect(model, &StringGridModel::ExclusionChanged, currency_, &ResultsCurrency::TableChanged);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, currency_, &ResultsCurrency::TableChanged);
    connect(model, &QAbstractItemModel::modelReset, currency_, &ResultsCurrency::TableChanged);
    connect(currency_, &ResultsCurrency::Changed, this, &TForm1::ShowCurrency);
    // The band follows the fit and its currency (a calculator's answer does
    // not move it); the evaluations follow the fit on their own.
    connect(fit_, &FitSession::Changed, this, [this](FitSession::Change change) {
        if (change != FitSession::Change::Answer) UpdateBand();
    });
    ConfigureChart();
    DescribeResults();
    // A pasted block that reaches past the used rows raises the count, as
    // typing it would, and an undo gives back the count it had.
    StringGrid1->SetRowsNeeded([this](int lastRow) { Guarded([this, lastRow] { ApplyPairCount(lastRow); }); });
    StringGrid1->SetMaxRows(engine::MaxPairs);
    // Pastes are read as files are: lines around the data and a row-name
    // column are skipped, numbers take the user's form, a block that reads
    // two ways asks first; what was guessed is told.
    StringGrid1->SetPasteReader([this](QStringView text, const data_io::Limits& limits) {
        return pairsFiles_->ReadPaste(text, limits);
    });
    // Enter in a calculator's input asks it, as its "Rechnen" button would
    // (nothing while the button is disabled).
    connect(Edit1, &QLineEdit::returnPressed, Button3, &QPushButton::click);
    connect(Edit3, &QLineEdit::returnPressed, Button5, &QPushButton::click);
    connect(this, &TForm::Activated, this, [this] { Guarded([this] { FormActivate(); }); });
    // A paste that did not fit is told in the program's words.
    connect(StringGrid1, &TStringGrid::Pasted, this, [](const TStringGrid::PasteResult& result) {
        if (const QString notice = NotPastedNotice(result, engine::MaxPairs); !notice.isEmpty()) ReportNotice(notice);
    });
    // The engine's messages are read whole, with their length: a cell text
    // may hold a NUL, where what() would end.
    SetMessageReader([](const std::exception& error) {
        if (const auto* engineError = dynamic_cast<const engine::Exception*>(&error))
            return QString::fromUtf8(engineError->Message().data(), static_cast<qsizetype>(engineError->Message().size()));
        return QString::fromUtf8(error.what());
    });
    ConnectExchange();
    ConnectEvaluations(std::move(evaluations));
    // New data: what was typed for the data before goes with the step that
    // brought them, and comes back with its undo. A paste's step is pushed
    // after it is announced, so its macro ends when the paste is done.
    evaluations_->SetTableHistory(StringGrid1->UndoStack());
    connect(pairsFiles_, &PairsFileActions::Opened, evaluations_, &Evaluations::ForgetInputs);
    const auto endPasteMacro = [this] {
        if (std::exchange(pasteMacroOpen_, false)) StringGrid1->UndoStack()->endMacro();
    };
    connect(pairsFiles_, &PairsFileActions::PairsPasted, this, [this, endPasteMacro] {
        if (!evaluations_->HasInputs()) return;
        StringGrid1->UndoStack()->beginMacro(QStringLiteral("Einfügen"));
        pasteMacroOpen_ = true;
        evaluations_->ForgetInputs();
        QTimer::singleShot(0, this, endPasteMacro);  // should the paste not announce itself
    });
    connect(StringGrid1, &TStringGrid::Pasted, this, endPasteMacro);
    // The title bar names the file the table is, "*" while it changed since.
    for (auto signal : {&PairsFileActions::Opened, &PairsFileActions::Saved})
        connect(pairsFiles_, signal, this, [this](const QString& path) {
            document_ = QFileInfo(path).fileName();
            ShowTitle();
        });
    connect(StringGrid1->UndoStack(), &QUndoStack::cleanChanged, this, &TForm1::ShowTitle);
    ConnectChartAndTable();
    ConnectMenus();
    connect(this, &TForm::LocaleChanged, this, &TForm1::ApplyLocale);
    // The end of typing applies what the count still waits for.
    connect(SpinEdit1, &TSpinEdit::EditingFinished, this, [this] {
        Guarded([this] { SpinEdit1Change(); });
        StringGrid1->EndCountStep();
    });
    // Ctrl+Z in the count undoes the table's last step, a change of the
    // count among them.
    SpinEdit1->SetOwnUndo(false);
    ApplyLocale();
    ShowCurrency();
}

// Taking the window down moves the focus away from the count control: no
// handler is to run for that, nor for what the table's parts say as they go.
TForm1::~TForm1() {
    SpinEdit1->disconnect(this);
    // The undo stack says it is clean once more as it goes, after this window.
    StringGrid1->UndoStack()->disconnect(this);
}

// Results, chart and pairs in and out: each part gets the controls it works
// on, and the results come to the clipboard as the window shows them.
void TForm1::ConnectExchange() {
    viewSize_ = new ViewSizeActions(this);
    resultsClipboard_ = new ResultsClipboard(this, [this] {
        QString text = ResultsText(ResultRows(), fit_->Count(), EquationSentence());
        if (const engine::Model model = ShownModel(); !model.IsDefault())
            text += QStringLiteral("Modell\t") + ModelDescription(model) + u'\n';
        if (!fit_->Pairs().excluded.isEmpty())
            text += QStringLiteral("ausgeschlossen\t") + ExcludedPairsText(fit_->Pairs().excluded) + u'\n';
        return text;
    });
    for (QWidget* group : {static_cast<QWidget*>(GroupBox2), static_cast<QWidget*>(GroupBox3)})
        resultsClipboard_->AddMenuTo(group);
    // A change of model makes the results stale as a change of the table
    // does; the caption names the model of the results shown.
    models_ = new ModelActions(this);
    connect(models_, &ModelActions::Changed, this, [this] {
        const engine::Model model = models_->Current();
        currency_->ModelChanged(model);
        if (!currency_->Shown()) ShowModel(model, false);
    });
    pairsFiles_ = new PairsFileActions(this, StringGrid1, [this] { return StringGrid1->RowCount() - 1; });
    exclusion_ = new PairExclusion(this, StringGrid1, [this] { return StringGrid1->RowCount() - 1; });
    StringGrid1->SetExtraActions({pairsFiles_->OpenAction(), pairsFiles_->SaveAction(), nullptr,
                                  exclusion_->ExcludeAction(), exclusion_->IncludeAction()});
    // The chart is proposed under the name of the opened pairs file.
    chartExport_ = new ChartExport(this, Chart1, [this] {
        const QString opened = pairsFiles_->OpenedPath();
        return opened.isEmpty() ? QStringLiteral("diagramm") : QFileInfo(opened).completeBaseName();
    });
    connect(this, &TForm::FilesDropped, this, [this](const QStringList& paths) {
        Guarded([this, &paths] { pairsFiles_->OpenPairs(paths.front()); });
    });
    // The table's undo and redo work from anywhere in the window, also where
    // the focus went after a message box; a text field keeps its own.
    // These are the table's own actions, which the menu shows: one action
    // a key.
    const TStringGrid::EditActions& table = StringGrid1->Actions();
    table.undo->setShortcuts({QKeySequence::Undo});
    table.redo->setShortcuts(TStringGrid::RedoKeys());
    for (QAction* step : {table.undo, table.redo}) {
        step->setShortcutContext(Qt::WindowShortcut);
        addAction(step);
    }
    // The copy says why it copies nothing: a failure, a changed table,
    // nothing yet.
    connect(currency_, &ResultsCurrency::Changed, resultsClipboard_, [this](ResultsCurrency::State state) {
        using enum ResultsCurrency::State;
        resultsClipboard_->SetUnavailableReason(state == Current ? QString()
                                                : state == Failed ? FailedNotice
                                                : state == Stale  ? StaleNotice
                                                                  : NothingYetNotice);
    });
    resultsClipboard_->SetUnavailableReason(NothingYetNotice);
}

// The menu bar: the actions of the parts above, each once, and the few that
// are the window's own. These run after the press has returned, for they open
// dialogs, boxes or windows.
void TForm1::ConnectMenus() {
    const auto windowAction = [this](const QString& text, const QKeySequence& key, auto run) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, run] { GuardedLater(this, run); });
        return action;
    };
    // Ctrl+Q also where the platform names no key for quitting.
    QAction* quit = windowAction(QStringLiteral("&Beenden"), QKeySequence(Qt::ControlModifier | Qt::Key_Q), [this] { close(); });
    QAction* calculate = windowAction(QStringLiteral("&Rechnen"), QKeySequence(), [this] { Button1->click(); });
    QAction* help = windowAction(QStringLiteral("&Hilfe"), QKeySequence::HelpContents, [this] {
        if (!help_) help_ = new HelpWindow(this);
        help_->show();
        help_->raise();
    });
    QAction* about = windowAction(QStringLiteral("Ü&ber Lineare Regression"), QKeySequence(), [this] { ShowAbout(this); });
    QAction* pdf = windowAction(QStringLiteral("Bericht als &PDF …"), QKeySequence(), [this] { SaveReportWithDialog(); });
    QAction* preview = windowAction(QStringLiteral("Druck&vorschau …"), QKeySequence(), [this] { PrintReport(true); });
    QAction* print = windowAction(QStringLiteral("&Drucken …"), QKeySequence::Print, [this] { PrintReport(false); });
    const TStringGrid::EditActions& table = StringGrid1->Actions();
    WindowActions actions{
        .open = pairsFiles_->OpenAction(),
        .save = pairsFiles_->SaveAction(),
        .saveChart = chartExport_->SaveAction(),
        .report = {pdf, preview, print},
        .quit = quit,
        .fillRecent = [this](QMenu* menu) { pairsFiles_->FillRecentMenu(menu); },
        .tableHistory = {table.undo, table.redo},
        .tableEdits = {table.cut, table.copy, table.paste, table.clear, nullptr, exclusion_->ExcludeAction(),
                       exclusion_->IncludeAction()},
        .selectAll = table.selectAll,
        .copyResults = resultsClipboard_->CopyAction(),
        .copyChart = chartExport_->CopyAction(),
        .evaluation = QList<QAction*>{calculate} + evaluations_->Actions() +
                      QList<QAction*>{bandAction_, nullptr, models_->WeightingMenuAction(), models_->OriginAction()},
        .viewSize = viewSize_->Menu(),
        .help = help,
        .about = about,
    };
    BuildMenus(MenuBar(), actions);
}

Outcome<ReportContent> TForm1::CurrentReport() {
    if (!currency_->Current() || !fit_->HasFit())
        return Failure{resultsClipboard_->UnavailableReason(), true};
    const Outcome<const engine::Distributions*> t = distribution_library::Distribution();
    if (!t) return t.Why();
    ReportContent content;
    const QString opened = pairsFiles_->OpenedPath();
    content.source = opened.isEmpty() ? QStringLiteral("Daten aus der Tabelle") : QFileInfo(opened).fileName();
    content.made = QDateTime::currentDateTime();
    content.equation = EquationSentence();
    content.model = ModelDescription(fit_->Model());
    content.results = ResultRows();
    // The axes as the file names its columns, where it does; the window's
    // own chart keeps its titles.
    const QStringList header = pairsFiles_->Header();
    const bool named = header.size() == 2 && !header[0].trimmed().isEmpty() && !header[1].trimmed().isEmpty();
    content.paintChart = [chart = QPointer<TChart>(Chart1), named, header](QCPPainter& painter, const QRect& target) {
        if (!chart) return;
        const std::pair<QString, QString> own = chart->AxisLabels();
        if (named) chart->SetAxisLabels(header[0].trimmed(), header[1].trimmed());
        chart->PaintInto(painter, target);
        if (named) chart->SetAxisLabels(own.first, own.second);
    };
    if (named) content.xName = header[0].trimmed();
    content.parts = evaluations_->ReportParts(**t);
    for (const TableRow& row : fit_->Rows()) content.pairs.append({row.x, row.y});
    content.excluded = fit_->Pairs().excluded;
    content.decimal = separators_.decimal;
    content.group = separators_.group;
    return content;
}

void TForm1::Tell(const Failure& failure) {
    if (failure.notice)
        ReportNotice(failure.message);
    else
        ReportError(failure.message);
}

void TForm1::SaveReportWithDialog() {
    const Outcome<ReportContent> content = [this] {
        const platform::BusyCursor busy;
        return CurrentReport();
    }();
    if (!content) return Tell(content.Why());
    const QString opened = pairsFiles_->OpenedPath();
    const QString base = opened.isEmpty() ? QStringLiteral("bericht") : QFileInfo(opened).completeBaseName();
    const Outcome<std::optional<SaveChoice>> choice =
        AskSavePath(this, QStringLiteral("Bericht als PDF speichern"), FileKind::Report, base + QStringLiteral(".pdf"),
                    {{QStringLiteral("PDF-Dokument (*.pdf)"), QStringLiteral("pdf")}}, 0);
    if (!choice) return Tell(choice.Why());
    if (!*choice) return;
    // A report that could not be made writes no file.
    const Outcome<> written = [&] {
        const platform::BusyCursor busy;
        return ReportPdf(*content).Then([&](const QByteArray& pdf) { return WriteFileSafely((*choice)->path, pdf); });
    }();
    if (!written) Tell(written.Why());
}

void TForm1::PrintReport(bool preview) {
    const Outcome<ReportContent> content = [this] {
        const platform::BusyCursor busy;
        return CurrentReport();
    }();
    if (!content) return Tell(content.Why());
    if (const Outcome<> printed = preview ? PreviewReportPages(this, *content) : PrintReportPages(this, *content);
        !printed)
        Tell(printed.Why());
}

void TForm1::OpenFile(const QString& path) {
    Guarded([this, &path] { pairsFiles_->OpenPairs(path); });
}

// The evaluations in "Auswertung", the results' menu and, where they ask,
// the chart's; the band in the chart's.
void TForm1::ConnectEvaluations(QList<EvaluationEntry> entries) {
    evaluations_ = new Evaluations(this, *fit_, std::move(entries));
    for (QAction* open : evaluations_->Actions()) resultsClipboard_->AddMenuAction(open);
    resultsClipboard_->AddMenuAction(models_->WeightingMenuAction());
    resultsClipboard_->AddMenuAction(models_->OriginAction());
    for (QAction* open : evaluations_->ChartActions()) chartExport_->AddMenuAction(open);
    // The confidence band of the line, drawn on request as two thin lines;
    // the chart looks as it always did until the user asks.
    bandAction_ = new QAction(QStringLiteral("Konfidenz&band anzeigen"), this);
    bandAction_->setCheckable(true);
    chartExport_->AddMenuAction(bandAction_);
    connect(bandAction_, &QAction::toggled, this, [this] { Guarded([this] { UpdateBand(); }); });
    for (TLineSeries** line : {&bandLower_, &bandUpper_}) {
        *line = new TLineSeries(Chart1);
        (*line)->SetColor(QColor(0xE0, 0x80, 0x80));
        (*line)->SetLineVisible(true);
    }
}

void TForm1::UpdateBand() {
    bandLower_->Clear();
    bandUpper_->Clear();
    if (bandAction_->isChecked() && currency_->Current() && fit_->HasFit()) {
        // Without the t distribution, or where the band cannot be computed,
        // there is no band: its entry unchecks itself and says why, once; the
        // results stay as they are. This runs as the currency changes, where
        // nothing may escape.
        QString failure;
        try {
            const Outcome<const engine::Distributions*> t = distribution_library::Distribution();
            if (t)
                for (const engine::BandPoint& point :
                     engine::ConfidenceBand(**t, fit_->State(), *fit_->Moments(), engine::DefaultConfidenceLevel, 61)) {
                    bandLower_->AddXY(point.x, point.lower);
                    bandUpper_->AddXY(point.x, point.upper);
                }
            failure = t.Message();
        } catch (const std::exception& error) {
            failure = MessageOf(error);
        }
        if (!failure.isEmpty()) {
            bandLower_->Clear();
            bandUpper_->Clear();
            const QSignalBlocker blocker(bandAction_);
            bandAction_->setChecked(false);
            ReportError(failure);
        }
    }
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

// The chart answers: a point under the pointer names its pair, a click on it
// selects its row, and the rows selected in the table are marked in it.
void TForm1::ConnectChartAndTable() {
    // Points of data no longer in the table name no pair and mark no row.
    // A point's row: the fitted pairs' in order, then those left out.
    const auto rowOf = [this](TLineSeries* series, int index) {
        if (!currency_->Current()) return 0;
        const FitPairs& pairs = fit_->Pairs();
        if (series == Series1 && index < static_cast<int>(pairs.fitted.size()))
            return pairs.fitted[static_cast<std::size_t>(index)];
        if (series == excludedSeries_ && index < static_cast<int>(pairs.excludedValues.size()))
            return pairs.excludedValues[static_cast<std::size_t>(index)].pair;
        return 0;
    };
    connect(Chart1, &TChart::PointHovered, this, [this, rowOf](TLineSeries* series, int index, const QPoint& position) {
        const int row = rowOf(series, index);
        if (row == 0) return QToolTip::hideText();
        QToolTip::showText(position, PairToolTip(row), Chart1);
    });
    connect(Chart1, &TChart::PointClicked, this, [this, rowOf](TLineSeries* series, int index) {
        if (const int row = rowOf(series, index)) StringGrid1->SelectRow(row);
    });
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QList<int> points, excluded;
        if (currency_->Current())
            for (int row : StringGrid1->SelectedRows())
                if (const auto [series, index] = PointOfRow(row); series)
                    (series == Series1 ? points : excluded) << index;
        Series1->SetHighlighted(points);
        excludedSeries_->SetHighlighted(excluded);
    });
}

std::pair<TLineSeries*, int> TForm1::PointOfRow(int row) const {
    const std::vector<int>& fitted = fit_->Pairs().fitted;
    if (const auto at = std::lower_bound(fitted.begin(), fitted.end(), row); at != fitted.end() && *at == row)
        return {Series1, static_cast<int>(at - fitted.begin())};
    const std::vector<engine::ExcludedPair>& excluded = fit_->Pairs().excludedValues;
    for (std::size_t i = 0; i < excluded.size(); ++i)
        if (excluded[i].pair == row) return {excludedSeries_, static_cast<int>(i)};
    return {nullptr, 0};
}

// "Paar 5: x = 2,5; y = 3,1", in the texts of the pair's cells.
QString TForm1::PairToolTip(int pair) const {
    const QString name = StringGrid1->Excluded(pair) ? QStringLiteral("Paar %1 (ausgeschlossen)").arg(pair)
                                                     : QStringLiteral("Paar %1").arg(pair);
    return QStringLiteral("%1: x = %2; y = %3").arg(name, StringGrid1->Cells(0, pair), StringGrid1->Cells(1, pair));
}

// The separators of the locale, read anew at start-up and whenever it
// changes, for the engine's texts, the count control and the axis labels.
void TForm1::ApplyLocale() {
    // The values shown keep the user's decimal separator: their texts (the
    // layout's "0,000000E+00" among them) are written anew with it.
    const QString shownDecimal = separators_.decimal.isEmpty() ? QStringLiteral(",") : separators_.decimal;
    separators_ = SeparatorsOf(QLocale());
    if (shownDecimal != separators_.decimal)
        for (const auto& shown : ValueLabels) {
            TLabel* label = this->*shown.label;
            QString text = label->text();
            if (!text.isEmpty() && (text.front().isDigit() || text.front() == u'-'))
                label->SetCaption(text.replace(shownDecimal, separators_.decimal));
        }
    engine::SetDecimalSeparator(separators_.decimal.toStdString());
    pairsFiles_->SetDecimalSeparator(separators_.decimal.front());
    SpinEdit1->SetDecimalSeparator(separators_.decimal);
    Chart1->SetSeparators(separators_.decimal, separators_.group);
    evaluations_->SetSeparators(separators_.decimal, separators_.group);
}

void TForm1::ConfigureChart() {
    Chart1->SetTitle(QStringLiteral("Auftragung von y gegen x"), ArialFont(13, true), Qt::blue);
    Chart1->SetAxisTitles(QStringLiteral("X - Achse"), QStringLiteral("Y - Achse"), ArialFont(11, true), Qt::black);
    Chart1->SetMarginPercents(2, 1, 1, 2);
    Chart1->SetScreenBackground(palette().color(QPalette::Button));
    for (QCPAxis* axis : {Chart1->xAxis, Chart1->yAxis}) axis->setTickLabelFont(StandardFont());

    Series1->SetLineVisible(false);
    Series2->SetLineVisible(true);
    // Pairs left out: hollow grey circles, within the axes' span.
    excludedSeries_ = new TLineSeries(Chart1);
    excludedSeries_->SetLineVisible(false);
    excludedSeries_->SetColor(Qt::transparent);
    StyleSeries(false);
}

// Points of silver in black and a red line, or both in light grey while
// they show data no longer in the table.
void TForm1::StyleSeries(bool stale) {
    const QColor faded(0xD8, 0xD8, 0xD8);
    Series1->SetColor(stale ? faded : QColor(0xC0, 0xC0, 0xC0));  // silver
    Series1->SetMarkers(4, 2, stale ? QColor(0xB0, 0xB0, 0xB0) : QColor(Qt::black));
    Series2->SetColor(stale ? faded : QColor(Qt::red));
    excludedSeries_->SetMarkers(4, 2, stale ? faded : QColor(0x80, 0x80, 0x80));
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

QList<std::pair<QString, QString>> TForm1::ResultRows() const {
    QList<std::pair<QString, QString>> rows;
    for (const auto& shown : ValueLabels)
        if (shown.result) rows.append({(this->*shown.label)->accessibleName(), (this->*shown.label)->text()});
    return rows;
}

QString TForm1::EquationSentence() const {
    if (Label21->text().isEmpty()) return QStringLiteral("y = %1%2 x").arg(Label17->text(), Label18->text());
    return QStringLiteral("y = %1%2 x %3 %4").arg(Label17->text(), Label18->text(), Label20->text(), Label21->text());
}

// A screen reader reads a label by its name and description: the results'
// descriptions carry the value shown ("Steigung der Geraden: 1,500000E+00"),
// and the equation group describes the whole line as one sentence.
void TForm1::DescribeResults() {
    const QString stale = currency_->ShownStale() ? QStringLiteral(" (veraltet)") : QString();
    GroupBox3->setAccessibleDescription(EquationSentence() + stale);
    for (const Layout1::Row& entry : Layout()) {
        if (entry.role != Role::ResultValue || !entry.description) continue;
        auto* label = static_cast<QLabel*>(Layout1::WidgetOf(*this, entry));
        label->setAccessibleDescription(QString::fromUtf8(entry.description) + QStringLiteral(": ") + label->text() +
                                        stale);
    }
}

bool TForm1::ResultsCurrent() const { return currency_->Current(); }

void TForm1::ShowCurrency() {
    const bool stale = currency_->ShownStale();
    for (const Layout1::Row& entry : Layout()) {
        if (!entry.ShowsResult()) continue;
        QWidget* widget = Layout1::WidgetOf(*this, entry);
        widget->setEnabled(!stale);
        if (auto* field = qobject_cast<TEdit*>(widget))  // a calculator's answer: its whole text
            field->setToolTip(stale ? StaleToolTip : field->text());
        else
            widget->setToolTip(stale ? StaleToolTip : QString::fromUtf8(entry.toolTip));
    }
    if (!stale && currency_->Shown() && ShownModel().throughOrigin) Label13->setToolTip(NotEstimatedToolTip);
    DescribeResults();
    StyleSeries(stale);
    if (stale) {
        Series1->SetHighlighted({});
        excludedSeries_->SetHighlighted({});
    }
    // The calculators answer only for the table's line; emptying them stays.
    Button3->setEnabled(currency_->Current());
    Button5->setEnabled(currency_->Current());
    Button4->setEnabled(currency_->HasLine());
    Button6->setEnabled(currency_->HasLine());
}

void TForm1::ShowTitle() {
    const QString caption = QStringLiteral("Lineare Regression");
    if (document_.isEmpty()) return setWindowTitle(caption);
    setWindowTitle(QStringLiteral("%1 – %2%3")
                       .arg(caption, document_, StringGrid1->UndoStack()->isClean() ? QString() : QStringLiteral("*")));
}

void TForm1::ClearExtrapolationFields() {
    for (TEdit* TForm1::*field : ExtrapolationFields) {
        (this->*field)->clear();
        if ((this->*field)->isReadOnly()) (this->*field)->setToolTip(QString());
    }
}

void TForm1::ApplyPairCount(int count) {
    const QScopedValueRollback applying(applyingCount_, true);
    count = std::clamp(count, engine::MinPairs, engine::MaxPairs);
    // A text such as "+5" or "03" that already reads as the count stays as
    // typed. A write that changes the text runs SpinEdit1Change again,
    // nested, which applies the same count.
    if (SpinEdit1->Value() != count) SpinEdit1->SetValue(count);
    StringGrid1->SetRowCount(count + 1);
    engine::SetPairCount(engine::State, count);
    currency_->TableChanged();
}

void TForm1::FormActivate() {
    ApplyPairCount(engine::MinPairs);
    StringGrid1->SetCells(0, 0, QStringLiteral("        x"));
    StringGrid1->SetCells(1, 0, QStringLiteral("        y"));
}

// A count below the smallest one that is still being typed ("1" on the way
// to "10") waits for the typing to end, so that every count can be typed.
void TForm1::SpinEdit1Change() {
    const int value = SpinEdit1->Value();
    if (value < engine::MinPairs && SpinEdit1->IsBeingTyped()) return;
    // A count the user set is a step of the table's undo (typing one count
    // is one step); the count written while one is applied is not.
    const bool byUser = !applyingCount_;
    const int lastRowBefore = StringGrid1->RowCount() - 1;
    ApplyPairCount(value);
    if (byUser) StringGrid1->CountChanged(lastRowBefore, SpinEdit1->IsBeingTyped());
}

QList<TableRow> TForm1::ReadTable() const {
    QList<TableRow> rows;
    for (int row = 1; row < StringGrid1->RowCount(); ++row)
        rows.append({StringGrid1->Cells(0, row), StringGrid1->Cells(1, row), StringGrid1->Excluded(row)});
    return rows;
}

// Rows left out are not read: the included ones become pairs 1 … m.
void TForm1::SGAuslesen() { fit_->Load(ReadTable()); }

// Runs after "Rechnen" has shown its message: the cell that stopped the load
// or the weights is selected and scrolled into view.
void TForm1::ShowFailedCell() {
    const std::optional<std::pair<int, int>> cell = fit_->TakeFailedCell();
    if (!cell) return;
    activateWindow();  // the box had the focus; typing goes to the cell now
    StringGrid1->SelectCell(cell->first, cell->second);
}

void TForm1::Regression() { fit_->Fit(models_->Current()); }

void TForm1::Hauptroutine() {
    // The table is read once; too few pairs taken in stop before anything
    // changes.
    QList<TableRow> rows = ReadTable();
    FitSession::RequireEnoughTakenIn(rows);
    try {
        fit_->Load(std::move(rows));
        Regression();
        Datenanzeigen();
    } catch (...) {
        // A failed calculation leaves no line to evaluate, and the results
        // shown no longer answer the table, whatever it holds later.
        fit_->Failed();
        throw;
    }
    fit_->Completed();
}

void TForm1::Datenanzeigen() {
    // Everything is derived first, so that a failure shows nothing half.
    const engine::ResultView view = fit_->View();
    Series1->Clear();
    for (const engine::Point& point : view.DataPoints) Series1->AddXY(point.x, point.y);
    Series2->Clear();
    for (const engine::Point& point : view.LinePoints) Series2->AddXY(point.x, point.y);
    excludedSeries_->Clear();
    for (const engine::ExcludedPair& left : fit_->Pairs().excludedValues) excludedSeries_->AddXY(left.x, left.y);
    Label17->SetCaption(EngineText(view.SlopeSign));
    Label20->SetCaption(EngineText(view.InterceptSign));
    for (const auto& shown : ValueLabels) (this->*shown.label)->SetCaption(EngineText(view.*shown.text));
    ShowModel(ShownModel(), true);
    ClearExtrapolationFields();
}

engine::Model TForm1::ShownModel() const { return fit_->HasFit() ? fit_->Model() : models_->Current(); }

void TForm1::ShowModel(const engine::Model& model, bool results) {
    const QString suffix = ModelCaptionSuffix(model);
    const QString line = model.throughOrigin ? QStringLiteral("y = ax") : QStringLiteral("y = ax + b");
    GroupBox2->SetFittingTitle(QStringLiteral("Ergebnis der linearen Regression:   ") + line);
    GroupBox2->setAccessibleDescription(line + suffix);
    // The model is named above the equation, where there is room for it in
    // the results' own size; what the results are of, in their tooltip.
    // With results, the pairs they are of too: n, and of how many rows
    // where some are left out.
    QString count;
    if (results) {
        count = QStringLiteral(", n = %1").arg(fit_->Count());
        if (const qsizetype rows = fit_->Rows().size(); rows > fit_->Count()) count += QStringLiteral(" von %1").arg(rows);
    }
    GroupBox3->SetFittingTitle(QStringLiteral("Geradengleichung") + count + suffix);
    GroupBox3->setAccessibleName(QStringLiteral("Geradengleichung"));  // the frame's name, whatever the title adds
    QString of;
    if (results) {
        of = QStringLiteral("n = %1").arg(fit_->Count());
        if (const QList<int>& excluded = fit_->Pairs().excluded; !excluded.isEmpty())
            of += QStringLiteral(", ausgeschlossen: ") + ExcludedPairsText(excluded);
        if (!model.IsDefault()) of += QStringLiteral("; ") + ModelDescription(model);
    }
    GroupBox2->setToolTip(of);
    GroupBox3->setToolTip(of);
    const Layout1::Row& rr = *std::find_if(Layout().begin(), Layout().end(),
                                           [](const Layout1::Row& row) { return row.control.name == std::string_view("Label6"); });
    Label6->SetCaption(model.throughOrigin ? QStringLiteral("rr₀ =") : QString::fromUtf8(rr.caption));
    Label6->setToolTip(model.throughOrigin ? UncentredToolTip : QString::fromUtf8(rr.toolTip));
    Label6->setAccessibleName(model.throughOrigin ? QStringLiteral("rr₀ =") : QString::fromUtf8(rr.accessibleName));
    // The value's name too, which the copy, the report and a screen reader use.
    Label10->setAccessibleName(model.throughOrigin ? QStringLiteral("rr₀") : QStringLiteral("rr"));
    if (results && model.throughOrigin) {
        Label13->SetCaption(QStringLiteral("–"));
        // The line has no intercept: the equation reads y = a·x.
        Label20->SetCaption(QString());
        Label21->SetCaption(QString());
    }
}

void TForm1::Button1Click() { Hauptroutine(); }

void TForm1::Button2Click() {
    engine::ClearRegressionState(engine::State);
    Series1->Clear();
    Series2->Clear();
    excludedSeries_->Clear();
    const engine::ResetTexts texts = engine::BuildResetTexts(engine::State);
    for (const auto& shown : ValueLabels) (this->*shown.label)->SetCaption(EngineText(texts.*shown.text));
    Label20->SetCaption(QStringLiteral("+"));  // a line through the origin left it empty
    DescribeResults();
    // The whole table, the rows kept beyond the count too, so that they
    // cannot come back into the next data set; one step to undo.
    // The table's step and the inputs forgotten with it are one step to undo.
    const bool inputs = evaluations_->HasInputs();
    if (inputs) StringGrid1->UndoStack()->beginMacro(QStringLiteral("Rücksetzen"));
    StringGrid1->ClearAllCells(QStringLiteral("Rücksetzen"));
    ClearExtrapolationFields();
    ShowModel(models_->Current(), false);
    evaluations_->ForgetInputs();
    if (inputs) StringGrid1->UndoStack()->endMacro();
    fit_->Reset();
}

namespace {

// A long answer shows its start, sign included, and whole in its tooltip.
void ShowAnswer(TEdit* field, const std::string& answer) {
    field->setText(EngineText(answer));
    field->setCursorPosition(0);
    field->setToolTip(field->text());
}

}  // namespace

void TForm1::Button3Click() {
    if (!fit_->HasFit()) return;  // the button answers only for a fit
    ShowAnswer(Edit2, engine::ExtrapolateY(*fit_->Moments(), Edit1->text().toStdString()));
    fit_->Answered(Calculator::YFromX, Edit1->text());
}

void TForm1::EmptyCalculator(TEdit* input, TEdit* output, Calculator calculator) {
    input->clear();
    output->clear();
    output->setToolTip(QString());
    fit_->Emptied(calculator);
}

void TForm1::Button4Click() { EmptyCalculator(Edit1, Edit2, Calculator::YFromX); }

void TForm1::Button5Click() {
    if (!fit_->HasFit()) return;
    ShowAnswer(Edit4, engine::ExtrapolateX(*fit_->Moments(), Edit3->text().toStdString()));
    fit_->Answered(Calculator::XFromY, Edit3->text());
}

void TForm1::Button6Click() { EmptyCalculator(Edit3, Edit4, Calculator::XFromY); }
