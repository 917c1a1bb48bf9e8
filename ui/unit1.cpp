#include "ui/unit1.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QApplication>
#include <QIcon>
#include <QShortcut>
#include <QToolTip>
#include <QGroupBox>
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/engine.h"
#include "ui/exchange.h"
#include "ui/help_window.h"
#include "ui/locale_separators.h"
#include "ui/paste_notice.h"
#include "ui/platform/application.h"
#include "ui/platform/error_report.h"

using namespace platform;

namespace {

enum Option : unsigned {
    Plain = 0,
    Disabled = 1u << 0,
    ReadOnly = 1u << 1,
    EquationFont = 1u << 2,  // the large type of the equation line
    KeepsPlace = 1u << 3,    // a result: grows only up to its neighbour, then takes a smaller font
};

using Member = std::variant<TGroupBox* TForm1::*, TStringGrid* TForm1::*, TChart* TForm1::*, TSpinEdit* TForm1::*,
                            TLabel* TForm1::*, TButton* TForm1::*, TEdit* TForm1::*, TLineSeries* TForm1::*>;
// Where a control sits: the window itself, a group or (for a series) the chart.
using Parent = std::variant<std::monostate, TGroupBox* TForm1::*, TChart* TForm1::*>;
using Handler = void (TForm1::*)();

struct LayoutEntry {
    Member member;
    const char* name;
    Parent parent;
    QRect place;  // left, top, width, height within the parent
    const char* caption;
    int tabOrder;  // within the parent; -1: not reached by Tab
    Handler handler = nullptr;
    unsigned options = Plain;
    // What the control is, as its tooltip says it.
    const char* toolTip = nullptr;
    // What assistive technology says: the name where the caption would not
    // serve (Qt reports a caption as the name), and what the control holds.
    const char* accessibleName = nullptr;
    const char* description = nullptr;
};

#define CONTROL(name) &TForm1::name, #name
constexpr std::monostate Window{};

// The window's layout, in the order the controls are declared. A parent
// always comes before its children.
const LayoutEntry Layout[] = {
    {CONTROL(GroupBox1), Window, {16, 8, 169, 401}, "Dateneingabe", 0},
    {CONTROL(StringGrid1), &TForm1::GroupBox1, {16, 24, 137, 281}, nullptr, 0, nullptr, Plain, nullptr, "Wertepaare",
     "Tabelle der Wertepaare: Spalte x und Spalte y, eine Zeile je Paar"},
    {CONTROL(Chart1), Window, {200, 16, 369, 393}, nullptr, -1, nullptr, Plain, nullptr, "Auftragung von y gegen x",
     "Diagramm der Messpunkte und der Ausgleichsgeraden"},
    {CONTROL(GroupBox2), Window, {16, 416, 233, 81}, "Ergebnis der linearen Regression:   y = ax + b", 2, nullptr,
     Plain, nullptr, "Ergebnis der linearen Regression", "y = ax + b"},
    {CONTROL(GroupBox4), Window, {584, 8, 137, 401}, "Extrapolation", 3},
    {CONTROL(SpinEdit1), &TForm1::GroupBox1, {104, 320, 49, 22}, "3", 1, &TForm1::SpinEdit1Change, Plain, nullptr,
     "Anzahl der Wertepaare", "Wie viele Zeilen der Tabelle gerechnet werden, 3 bis 1000"},
    {CONTROL(Label1), &TForm1::GroupBox1, {32, 328, 59, 13}, "Wertepaare:", -1, nullptr, Plain,
     "Anzahl der Wertepaare, die gerechnet werden (3 bis 1000)"},
    {CONTROL(Series1), &TForm1::Chart1, {}, nullptr, -1},
    {CONTROL(Button1), &TForm1::GroupBox1, {16, 360, 65, 25}, "Rechnen", 2, &TForm1::Button1Click, Plain,
     "Die Ausgleichsgerade durch die Wertepaare berechnen", nullptr},
    {CONTROL(Button2), &TForm1::GroupBox1, {88, 360, 65, 25}, "Rücksetzen", 3, &TForm1::Button2Click, Plain,
     "Tabelle, Ergebnisse und Diagramm leeren", nullptr},
    {CONTROL(Series2), &TForm1::Chart1, {}, nullptr, -1},
    {CONTROL(Button3), &TForm1::GroupBox4, {16, 136, 105, 25}, "Rechnen", 0, &TForm1::Button3Click, Disabled,
     "Den y-Wert zum eingegebenen x berechnen", nullptr},
    {CONTROL(Edit1), &TForm1::GroupBox4, {40, 56, 81, 21}, "", 1, nullptr, Plain, nullptr, "x",
     "x, zu dem der y-Wert der Geraden berechnet wird"},
    {CONTROL(Label12), &TForm1::GroupBox4, {16, 64, 14, 13}, "x =", -1, nullptr, Plain, "x, zu dem y berechnet wird"},
    {CONTROL(Edit2), &TForm1::GroupBox4, {40, 96, 81, 21}, "", 2, nullptr, ReadOnly, nullptr, "y",
     "Der berechnete y-Wert"},
    {CONTROL(Label14), &TForm1::GroupBox4, {16, 104, 14, 13}, "y =", -1, nullptr, Plain,
     "y = a·x + b zum eingegebenen x"},
    {CONTROL(Button4), &TForm1::GroupBox4, {16, 176, 105, 25}, "Rücksetzen", 3, &TForm1::Button4Click, Disabled,
     "x und y des oberen Rechners leeren", nullptr},
    {CONTROL(Label3), &TForm1::GroupBox2, {8, 24, 18, 13}, "a = ", -1, nullptr, Plain,
     "a: Steigung der Ausgleichsgeraden", "a ="},
    {CONTROL(Label4), &TForm1::GroupBox2, {8, 40, 15, 13}, "b =", -1, nullptr, Plain,
     "b: Achsenabschnitt der Ausgleichsgeraden (y bei x = 0)"},
    {CONTROL(Label5), &TForm1::GroupBox2, {120, 56, 24, 13}, "syx =", -1, nullptr, Plain,
     "syx: Standardfehler der Schätzung (Streuung der Punkte um die Gerade)"},
    {CONTROL(Label6), &TForm1::GroupBox2, {8, 56, 18, 13}, "rr = ", -1, nullptr, Plain,
     "rr: Bestimmtheitsmaß (Quadrat des Korrelationskoeffizienten)", "rr ="},
    {CONTROL(GroupBox3), Window, {264, 416, 457, 81}, "Geradengleichung", 4},
    {CONTROL(Label2), &TForm1::GroupBox2, {32, 24, 70, 13}, "0,000000E+00", -1, nullptr, KeepsPlace,
     "a: Steigung der Ausgleichsgeraden", "a", "Steigung der Geraden"},
    {CONTROL(Label7), &TForm1::GroupBox2, {120, 24, 23, 13}, "sa  =", -1, nullptr, Plain,
     "sa: Standardfehler der Steigung a", "sa ="},
    {CONTROL(Label8), &TForm1::GroupBox2, {120, 40, 23, 13}, "sb  =", -1, nullptr, Plain,
     "sb: Standardfehler des Achsenabschnitts b", "sb ="},
    {CONTROL(Label9), &TForm1::GroupBox2, {32, 40, 70, 13}, "0,000000E+00", -1, nullptr, KeepsPlace,
     "b: Achsenabschnitt der Ausgleichsgeraden (y bei x = 0)", "b", "Achsenabschnitt der Geraden"},
    {CONTROL(Label10), &TForm1::GroupBox2, {32, 56, 70, 13}, "0,000000E+00", -1, nullptr, KeepsPlace,
     "rr: Bestimmtheitsmaß (Quadrat des Korrelationskoeffizienten)", "rr", "Bestimmtheitsmaß"},
    {CONTROL(Label11), &TForm1::GroupBox2, {152, 24, 70, 13}, "0,000000E+00", -1, nullptr, KeepsPlace,
     "sa: Standardfehler der Steigung a", "sa", "Standardfehler der Steigung"},
    {CONTROL(Label13), &TForm1::GroupBox2, {152, 40, 70, 13}, "0,000000E+00", -1, nullptr, KeepsPlace,
     "sb: Standardfehler des Achsenabschnitts b", "sb", "Standardfehler des Achsenabschnitts"},
    {CONTROL(Label15), &TForm1::GroupBox2, {152, 56, 70, 13}, "0,000000E+00", -1, nullptr, KeepsPlace,
     "syx: Standardfehler der Schätzung (Streuung der Punkte um die Gerade)", "syx", "Standardfehler der Schätzung"},
    {CONTROL(Label16), &TForm1::GroupBox3, {16, 32, 33, 27}, "y =", -1, nullptr, EquationFont,
     "Die Geradengleichung y = a·x + b"},
    {CONTROL(Label17), &TForm1::GroupBox3, {56, 32, 14, 27}, "+", -1, nullptr, EquationFont | KeepsPlace,
     "Vorzeichen der Steigung a", "Vorzeichen der Steigung"},
    {CONTROL(Label18), &TForm1::GroupBox3, {72, 32, 154, 27}, "0,000000E+00", -1, nullptr, EquationFont | KeepsPlace,
     "Betrag der Steigung a", "Betrag der Steigung"},
    {CONTROL(Label19), &TForm1::GroupBox3, {232, 32, 11, 27}, "x", -1, nullptr, EquationFont,
     "Die Geradengleichung y = a·x + b"},
    {CONTROL(Label20), &TForm1::GroupBox3, {256, 32, 14, 27}, "+", -1, nullptr, EquationFont | KeepsPlace,
     "Vorzeichen des Achsenabschnitts b", "Vorzeichen des Achsenabschnitts"},
    {CONTROL(Label21), &TForm1::GroupBox3, {288, 32, 154, 27}, "0,000000E+00", -1, nullptr, EquationFont | KeepsPlace,
     "Betrag des Achsenabschnitts b", "Betrag des Achsenabschnitts"},
    {CONTROL(Label22), &TForm1::GroupBox4, {16, 32, 79, 13}, "eines y - Wertes:", -1, nullptr, Plain,
     "Den y-Wert der Geraden zu einem x berechnen"},
    {CONTROL(Label23), &TForm1::GroupBox4, {16, 224, 79, 13}, "eines x - Wertes:", -1, nullptr, Plain,
     "Den x-Wert der Geraden zu einem y berechnen"},
    {CONTROL(Label24), &TForm1::GroupBox4, {16, 256, 14, 13}, "y =", -1, nullptr, Plain, "y, zu dem x berechnet wird"},
    {CONTROL(Label25), &TForm1::GroupBox4, {16, 288, 14, 13}, "x =", -1, nullptr, Plain,
     "x = (y − b) / a zum eingegebenen y"},
    {CONTROL(Edit3), &TForm1::GroupBox4, {40, 248, 81, 21}, "", 4, nullptr, Plain, nullptr, "y",
     "y, zu dem der x-Wert der Geraden berechnet wird"},
    {CONTROL(Edit4), &TForm1::GroupBox4, {40, 288, 81, 21}, "", 5, nullptr, ReadOnly, nullptr, "x",
     "Der berechnete x-Wert"},
    {CONTROL(Button5), &TForm1::GroupBox4, {16, 328, 105, 25}, "Rechnen", 6, &TForm1::Button5Click, Disabled,
     "Den x-Wert zum eingegebenen y berechnen", nullptr},
    {CONTROL(Button6), &TForm1::GroupBox4, {16, 368, 105, 25}, "Rücksetzen", 7, &TForm1::Button6Click, Disabled,
     "y und x des unteren Rechners leeren", nullptr},
};

#undef CONTROL

// Which label shows which value text, after a calculation and after a reset.
const struct {
    std::string engine::ResetTexts::*text;
    TLabel* TForm1::*label;
} ValueLabels[] = {
    {&engine::ResetTexts::SlopeText, &TForm1::Label2},
    {&engine::ResetTexts::InterceptText, &TForm1::Label9},
    {&engine::ResetTexts::RrText, &TForm1::Label10},
    {&engine::ResetTexts::SaText, &TForm1::Label11},
    {&engine::ResetTexts::SbText, &TForm1::Label13},
    {&engine::ResetTexts::SyxText, &TForm1::Label15},
    {&engine::ResetTexts::SlopeMagnitudeText, &TForm1::Label18},
    {&engine::ResetTexts::InterceptMagnitudeText, &TForm1::Label21},
};

TButton* TForm1::* const ExtrapolationButtons[] = {&TForm1::Button3, &TForm1::Button4, &TForm1::Button5,
                                                   &TForm1::Button6};
TEdit* TForm1::* const ExtrapolationFields[] = {&TForm1::Edit1, &TForm1::Edit2, &TForm1::Edit3, &TForm1::Edit4};

constexpr int GridRows = 4;  // the header and three pairs
constexpr int GridColumnWidth = 64;
constexpr int GridRowHeight = 24;

QFont ArialFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

TForm1::TForm1() : TForm(QSize(738, 515), QStringLiteral("Lineare Regression")) {
    setObjectName(QStringLiteral("Form1"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/regression.svg")));
    setWindowIcon(QApplication::windowIcon());
    setFont(StandardFont());
    CreateControls();
    GiveResultsTheirRoom();
    ConfigureChart();
    SetTabOrder();
    DescribeControls();
    // A pasted block that reaches past the used rows raises the count, as
    // typing it would, so that grid, count and pairs stay in step.
    StringGrid1->SetRowsNeeded([this](int lastRow) {
        Guarded([this, lastRow] { SpinEdit1->SetValue(std::clamp(lastRow, engine::MinPairs, engine::MaxPairs)); });
    });
    StringGrid1->SetMaxRows(engine::MaxPairs);
    // A cell that stopped a calculation is shown once its message is closed.
    connect(Button1, &QPushButton::clicked, this, &TForm1::ShowFailedCell);
    // Enter in a calculator's input asks it, as its "Rechnen" button would
    // (nothing while the button is disabled).
    connect(Edit1, &QLineEdit::returnPressed, Button3, &QPushButton::click);
    connect(Edit3, &QLineEdit::returnPressed, Button5, &QPushButton::click);
    connect(this, &TForm::Activated, this, [this] { Guarded([this] { FormActivate(); }); });
    // A paste that did not fit is told in the program's words.
    connect(StringGrid1, &TStringGrid::Pasted, this, [](const TStringGrid::PasteResult& result) {
        if (const QString notice = LeftOutNotice(result, engine::MaxPairs); !notice.isEmpty()) ReportNotice(notice);
    });
    // The engine's messages are read whole, with their length: a cell text
    // may hold a NUL, where what() would end.
    SetMessageReader([](const std::exception& error) {
        if (const auto* engineError = dynamic_cast<const engine::Exception*>(&error))
            return QString::fromUtf8(engineError->Message().data(), static_cast<qsizetype>(engineError->Message().size()));
        return QString::fromUtf8(error.what());
    });
    exchange_ = new Exchange(*this);
    connect(this, &TForm::FilesDropped, this, [this](const QStringList& paths) {
        Guarded([this, &paths] { exchange_->OpenPairs(paths.front()); });
    });
    ConnectChartAndTable();
    // F1: the help, beside the window.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (!help_) help_ = new HelpWindow(this);
        help_->show();
        help_->raise();
    });
    connect(this, &TForm::LocaleChanged, this, &TForm1::ApplyLocale);
    // The end of typing applies what the count still waits for.
    connect(SpinEdit1, &TSpinEdit::EditingFinished, this, [this] { Guarded([this] { SpinEdit1Change(); }); });
    ApplyLocale();
}

// Taking the window down moves the focus away from the count control: no
// handler is to run for that.
TForm1::~TForm1() { SpinEdit1->disconnect(this); }

// The chart answers: a point under the pointer names its pair, a click on it
// selects its row, and the rows selected in the table are marked in it.
void TForm1::ConnectChartAndTable() {
    connect(Chart1, &TChart::PointHovered, this, [this](TLineSeries* series, int index, const QPoint& position) {
        if (series != Series1) return QToolTip::hideText();
        QToolTip::showText(position, PairToolTip(index + 1), Chart1);
    });
    connect(Chart1, &TChart::PointClicked, this, [this](TLineSeries* series, int index) {
        if (series == Series1) StringGrid1->SelectRow(index + 1);
    });
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QList<int> points;
        for (int row : StringGrid1->SelectedRows())
            if (row <= Series1->Count()) points << row - 1;
        Series1->SetHighlighted(points);
    });
}

// "Paar 5: x = 2,5; y = 3,1", in the texts of the pair's cells.
QString TForm1::PairToolTip(int pair) const {
    return QStringLiteral("Paar %1: x = %2; y = %3").arg(pair).arg(StringGrid1->Cells(0, pair), StringGrid1->Cells(1, pair));
}

// The separators of the locale, read anew at start-up and whenever it
// changes, for the engine's texts, the count control and the axis labels.
void TForm1::ApplyLocale() {
    const LocaleSeparators separators = SeparatorsOf(QLocale());
    engine::SetDecimalSeparator(separators.decimal.toStdString());
    SpinEdit1->SetDecimalSeparator(separators.decimal);
    Chart1->SetSeparators(separators.decimal, separators.group);
}

namespace {

// Each kind of control takes its place, caption and options in its own way.
template <class Control>
Control* CreateControl(QObject* parent) {
    if constexpr (std::is_same_v<Control, TLineSeries>)
        return new TLineSeries(static_cast<TChart*>(parent));
    else if constexpr (std::is_same_v<Control, TStringGrid>)
        return new TStringGrid(GridRows, GridColumnWidth, GridRowHeight, static_cast<QWidget*>(parent));
    else
        return new Control(static_cast<QWidget*>(parent));
}

void Configure(TLineSeries*, const LayoutEntry&, const QString&) {}  // styled with the chart

void Configure(TLabel* label, const LayoutEntry& entry, const QString& caption) {
    if (entry.options & EquationFont) label->setFont(ArialFont(24, false));
    label->SetBounds(entry.place);
    label->SetCaption(caption);
}

void Configure(QWidget* widget, const LayoutEntry& entry, const QString&) {
    widget->setGeometry(entry.place);
    if (entry.options & Disabled) widget->setEnabled(false);
}

void Configure(TGroupBox* box, const LayoutEntry& entry, const QString& caption) {
    Configure(static_cast<QWidget*>(box), entry, caption);
    box->setTitle(caption);
}

void Configure(TButton* button, const LayoutEntry& entry, const QString& caption) {
    Configure(static_cast<QWidget*>(button), entry, caption);
    button->setText(caption);
}

void Configure(TEdit* edit, const LayoutEntry& entry, const QString& caption) {
    Configure(static_cast<QWidget*>(edit), entry, caption);
    edit->setText(caption);
    edit->setReadOnly(entry.options & ReadOnly);
}

QObject* ControlOf(const TForm1& form, const Member& member) {
    return std::visit([&form](auto pointer) -> QObject* { return form.*pointer; }, member);
}

QObject* ParentOf(TForm1& form, const Parent& parent) {
    return std::visit(
        [&form](auto pointer) -> QObject* {
            if constexpr (std::is_same_v<decltype(pointer), std::monostate>)
                return &form;
            else
                return form.*pointer;
        },
        parent);
}

// The widget of an entry that only a widget can have (a tab place, a tooltip,
// accessible texts).
QWidget* WidgetOf(const TForm1& form, const LayoutEntry& entry) {
    auto* widget = qobject_cast<QWidget*>(ControlOf(form, entry.member));
    Q_ASSERT_X(widget, entry.name, "only a widget has a tab place, a tooltip or accessible texts");
    return widget;
}

// Connects the control's event to the entry's handler, through the error guard.
template <class Control>
void Bind(TForm1& form, Control* control, const LayoutEntry& entry) {
    const Handler handler = entry.handler;
    if (!handler) return;
    const auto run = [&form, handler] { Guarded([&form, handler] { (form.*handler)(); }); };
    if constexpr (std::is_same_v<Control, TButton>)
        QObject::connect(control, &QPushButton::clicked, &form, run);
    else if constexpr (std::is_same_v<Control, TSpinEdit>)
        QObject::connect(control, &TSpinEdit::Changed, &form, run);
    else
        Q_ASSERT_X(false, entry.name, "this kind of control has no event to bind a handler to");
}

// The tab order of the group a control sits in.
int GroupTabOrder(TGroupBox* TForm1::*group) {
    for (const LayoutEntry& entry : Layout)
        if (const auto* member = std::get_if<TGroupBox* TForm1::*>(&entry.member); member && *member == group)
            return entry.tabOrder;
    return -1;
}

// The count's design value is set before its handler is bound: the handler
// does not run at start-up.
void Configure(TSpinEdit* spin, const LayoutEntry& entry, const QString& caption) {
    Configure(static_cast<QWidget*>(spin), entry, caption);
    spin->SetText(caption);
}

}  // namespace

namespace {

// The room of a result label: from its left edge to the next control on its
// line, or to the inside of its group's frame.
int RoomOf(const QWidget* label) {
    const QWidget* parent = label->parentWidget();
    int right = parent->contentsRect().right() + 1;
    if (const auto* group = qobject_cast<const QGroupBox*>(parent)) right = group->width() - 4;
    const QRect line(label->x() + 1, label->y(), parent->width(), label->height());
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!sibling || sibling == label || sibling->x() <= label->x()) continue;
        if (sibling->geometry().intersects(line)) right = std::min(right, sibling->x());
    }
    return right - label->x();
}

}  // namespace

void TForm1::GiveResultsTheirRoom() {
    for (const LayoutEntry& entry : Layout) {
        if (!(entry.options & KeepsPlace)) continue;
        auto* label = qobject_cast<TLabel*>(ControlOf(*this, entry.member));
        Q_ASSERT_X(label, entry.name, "only labels keep their place");
        label->SetRoom(RoomOf(label));
    }
}

void TForm1::CreateControls() {
    for (const LayoutEntry& entry : Layout) {
        QObject* parent = ParentOf(*this, entry.parent);
        Q_ASSERT_X(parent, entry.name, "a parent comes before its children in the layout");
        std::visit(
            [&](auto member) {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                Control* control = CreateControl<Control>(parent);
                control->setObjectName(QString::fromLatin1(entry.name));
                this->*member = control;
                Configure(control, entry, QString::fromUtf8(entry.caption ? entry.caption : ""));
                Bind(*this, control, entry);
            },
            entry.member);
    }
}

void TForm1::ConfigureChart() {
    Chart1->SetTitle(QStringLiteral("Auftragung von y gegen x"), ArialFont(13, true), Qt::blue);
    Chart1->SetAxisTitles(QStringLiteral("X - Achse"), QStringLiteral("Y - Achse"), ArialFont(11, true), Qt::black);
    Chart1->SetMarginPercents(2, 1, 1, 2);
    Chart1->setBackground(palette().color(QPalette::Button));
    for (QCPAxis* axis : {Chart1->xAxis, Chart1->yAxis}) axis->setTickLabelFont(StandardFont());

    Series1->SetColor(QColor(0xC0, 0xC0, 0xC0));  // silver
    Series1->SetLineVisible(false);
    Series1->SetMarkers(4, 2, Qt::black);
    Series2->SetColor(Qt::red);
    Series2->SetLineVisible(true);
}

// Tab visits the controls of each group in their tab order, the groups in
// theirs; controls without a tab order are skipped.
void TForm1::SetTabOrder() {
    std::vector<const LayoutEntry*> entries;
    for (const LayoutEntry& entry : Layout)
        if (entry.tabOrder >= 0 && std::holds_alternative<TGroupBox* TForm1::*>(entry.parent)) entries.push_back(&entry);
    const auto key = [](const LayoutEntry* entry) {
        return std::pair{GroupTabOrder(std::get<TGroupBox* TForm1::*>(entry->parent)), entry->tabOrder};
    };
    std::stable_sort(entries.begin(), entries.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    QWidget* previous = nullptr;
    for (const LayoutEntry* entry : entries) {
        QWidget* widget = WidgetOf(*this, *entry);
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void TForm1::DescribeControls() {
    for (const LayoutEntry& entry : Layout) {
        if (!entry.accessibleName && !entry.description) continue;
        QWidget* widget = WidgetOf(*this, entry);
        if (entry.accessibleName) widget->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        if (entry.description) widget->setAccessibleDescription(QString::fromUtf8(entry.description));
        if (QWidget* proxy = widget->focusProxy()) {  // the count control's text field
            proxy->setAccessibleName(widget->accessibleName());
            proxy->setAccessibleDescription(widget->accessibleDescription());
        }
    }
    for (const LayoutEntry& entry : Layout) {
        if (!entry.toolTip) continue;
        WidgetOf(*this, entry)->setToolTip(QString::fromUtf8(entry.toolTip));
    }
    DescribeEquation();
}

// The equation line, read as one sentence: "y = +2,000000E+00 x + 1,000000E+00".
// A screen reader reads a label by its name and description: the results'
// descriptions carry the value shown ("Steigung der Geraden: 1,500000E+00").
void TForm1::DescribeEquation() {
    GroupBox3->setAccessibleDescription(QStringLiteral("y = %1%2 x %3 %4")
                                            .arg(Label17->text(), Label18->text(), Label20->text(), Label21->text()));
    for (const LayoutEntry& entry : Layout) {
        if (!(entry.options & KeepsPlace) || !entry.description) continue;
        auto* label = qobject_cast<QLabel*>(ControlOf(*this, entry.member));
        label->setAccessibleDescription(QString::fromUtf8(entry.description) + QStringLiteral(": ") + label->text());
    }
}

void TForm1::SetExtrapolationEnabled(bool enabled) {
    for (TButton* TForm1::*button : ExtrapolationButtons) (this->*button)->setEnabled(enabled);
}

void TForm1::ClearExtrapolationFields() {
    for (TEdit* TForm1::*field : ExtrapolationFields) (this->*field)->clear();
}

void TForm1::FormActivate() {
    engine::State.PairCount = engine::MinPairs;
    StringGrid1->SetCells(0, 0, QStringLiteral("        x"));
    StringGrid1->SetCells(1, 0, QStringLiteral("        y"));
}

// Setting the control in the first two steps changes its text and so runs
// this handler again, nested, with the clamped value. A count below the
// smallest one that is still being typed ("1" on the way to "10") waits for
// the typing to end, so that every count can be typed.
void TForm1::SpinEdit1Change() {
    if (SpinEdit1->Value() < engine::MinPairs) {
        if (SpinEdit1->IsBeingTyped()) return;
        SpinEdit1->SetValue(engine::MinPairs);
    }
    if (SpinEdit1->Value() > engine::MaxPairs) SpinEdit1->SetValue(engine::MaxPairs);
    StringGrid1->SetRowCount(SpinEdit1->Value() + 1);
    engine::SetPairCount(SpinEdit1->Value());
}

void TForm1::SGAuslesen() {
    failedCell_.reset();
    int column = 0, row = 0;  // the cell being read
    try {
        engine::LoadPairs([&](int c, int r) {
            column = c;
            row = r;
            return StringGrid1->Cells(c, r).toStdString();
        });
    } catch (...) {
        failedCell_ = {column, row};
        throw;
    }
}

void TForm1::ShowFailedCell() {
    if (!failedCell_) return;
    StringGrid1->SelectCell(failedCell_->first, failedCell_->second);
    failedCell_.reset();
}

void TForm1::Regression() { engine::ComputeRegression(); }

void TForm1::Hauptroutine() {
    try {
        SGAuslesen();
        Regression();
        Datenanzeigen();
    } catch (...) {
        // A failed calculation leaves no line to evaluate: the calculators
        // would otherwise answer with whatever a and b the failure left, and
        // the results shown are no longer those of the table.
        SetExtrapolationEnabled(false);
        exchange_->SetResultsCurrent(false);
        throw;
    }
    SetExtrapolationEnabled(true);
    exchange_->SetResultsCurrent(true);
}

void TForm1::Datenanzeigen() {
    // Everything is derived first, so that a failure shows nothing half.
    const engine::ResultView view = engine::BuildResultView(engine::State);
    Series1->Clear();
    for (const engine::Point& point : view.DataPoints) Series1->AddXY(point.x, point.y);
    Series2->Clear();
    for (const engine::Point& point : view.LinePoints) Series2->AddXY(point.x, point.y);
    Label17->SetCaption(Text(view.SlopeSign));
    Label20->SetCaption(Text(view.InterceptSign));
    for (const auto& shown : ValueLabels) (this->*shown.label)->SetCaption(Text(view.*shown.text));
    DescribeEquation();
    ClearExtrapolationFields();
}

void TForm1::Button1Click() { Hauptroutine(); }

void TForm1::Button2Click() {
    engine::ClearRegressionState();
    Series1->Clear();
    Series2->Clear();
    const engine::ResetTexts texts = engine::BuildResetTexts(engine::State);
    for (const auto& shown : ValueLabels) (this->*shown.label)->SetCaption(Text(texts.*shown.text));
    DescribeEquation();
    // The whole table, the rows kept beyond the count too, so that they
    // cannot come back into the next data set; one step to undo.
    StringGrid1->ClearAllCells();
    SetExtrapolationEnabled(false);
    exchange_->SetResultsCurrent(false);
    ClearExtrapolationFields();
}

void TForm1::Button3Click() { Edit2->setText(Text(engine::ExtrapolateY(Edit1->text().toStdString()))); }

void TForm1::Button4Click() {
    Edit1->clear();
    Edit2->clear();
}

void TForm1::Button5Click() { Edit4->setText(Text(engine::ExtrapolateX(Edit3->text().toStdString()))); }

void TForm1::Button6Click() {
    Edit3->clear();
    Edit4->clear();
}
