#pragma once
// Builds TForm1's controls from a table of layout rows: each row names a
// control, where it sits, its caption and what it does, and nothing more.
// The window's own table and handlers are in unit1.cpp; this is the generic
// part that turns the rows into widgets.

#include <QFont>
#include <QRect>
#include <span>
#include <variant>

#include "ui/unit1.h"

namespace form_builder {

enum Option : unsigned {
    Plain = 0,
    Disabled = 1u << 0,
    ReadOnly = 1u << 1,
    EquationFont = 1u << 2,  // the large type of the equation line
    KeepsPlace = 1u << 3,    // a result: grows only up to its neighbour, then takes a smaller font
    Selectable = 1u << 4,    // a value the mouse can select; the group's menu stands in for its own
    ShowsResult = 1u << 5,   // shows the last calculation: greyed while it no longer answers the table
};

using Member = std::variant<platform::TGroupBox* TForm1::*, platform::TStringGrid* TForm1::*,
                            platform::TChart* TForm1::*, platform::TSpinEdit* TForm1::*, platform::TLabel* TForm1::*,
                            platform::TButton* TForm1::*, platform::TEdit* TForm1::*,
                            platform::TLineSeries* TForm1::*>;
// Where a control sits: the window itself, a group or (for a series) the chart.
using Parent = std::variant<std::monostate, platform::TGroupBox* TForm1::*, platform::TChart* TForm1::*>;
using Handler = void (TForm1::*)();

// A control by its member and its name, which becomes its objectName().
struct Control {
    Member member;
    const char* name;
};
#define FORM_CONTROL(name) form_builder::Control{&TForm1::name, #name}
inline constexpr std::monostate Window{};

struct LayoutEntry {
    Control control;
    Parent parent = Window;
    QRect place = {};  // left, top, width, height within the parent
    const char* caption = nullptr;
    int tabOrder = -1;  // within the parent; -1: not reached by Tab
    Handler handler = nullptr;
    // Runs after the handler, from the same connection, also when the
    // handler failed and its message was shown.
    Handler afterwards = nullptr;
    unsigned options = Plain;
    // What the control is, as its tooltip says it.
    const char* toolTip = nullptr;
    // What assistive technology says: the name where the caption would not
    // serve (Qt reports a caption as the name), and what the control holds.
    const char* accessibleName = nullptr;
    const char* description = nullptr;
};

// Creates every control in the order of the rows (a parent before its
// children), gives it its name, place, caption and options, binds its
// handler through the error guard, and then sets the tab order, the
// tooltips, the accessible texts and the results' room.
void BuildControls(TForm1& form, std::span<const LayoutEntry> layout);

// Arial at a pixel size: the equation's large type and the chart's titles.
QFont ArialFont(int pixels, bool bold);

// The widget of a row (a series is no widget).
QWidget* WidgetOf(const TForm1& form, const LayoutEntry& entry);

}  // namespace form_builder
