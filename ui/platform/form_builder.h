#pragma once
// Builds a form's controls from a table of layout rows: each row names a
// control by its member, where it sits, its caption, what it does and what
// role it plays, and nothing more. The form's own table and handlers live
// with the form; this is the generic part that turns the rows into widgets.

#include <QFont>
#include <QRect>
#include <algorithm>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "ui/platform/error_report.h"
#include "ui/platform/tbutton.h"
#include "ui/platform/tchart.h"
#include "ui/platform/tedit.h"
#include "ui/platform/tgroupbox.h"
#include "ui/platform/tlabel.h"
#include "ui/platform/tlineseries.h"
#include "ui/platform/tspinedit.h"
#include "ui/platform/tstringgrid.h"

namespace platform {

// What a control is to the form, beyond its kind.
enum class Role {
    Control,
    // Shows the last calculation: greyed, with the stale tooltip, while it no
    // longer answers the table.
    Result,
    // A value of the results: a Result whose text the mouse can select (the
    // group's menu stands in for its own), that grows only up to its
    // neighbour and then takes a smaller font, and whose description carries
    // the value shown.
    ResultValue,
};

// The type a control's text is set in.
enum class Type { Normal, Equation };

template <class Form>
struct FormLayout {
    using Member = std::variant<TGroupBox* Form::*, TStringGrid* Form::*, TChart* Form::*, TSpinEdit* Form::*,
                                TLabel* Form::*, TButton* Form::*, TEdit* Form::*, TLineSeries* Form::*>;
    // Where a control sits: the form's client area, a group or (for a series) the chart.
    using Parent = std::variant<std::monostate, TGroupBox* Form::*, TChart* Form::*>;
    using Handler = void (Form::*)();

    // A control by its member and its name, which becomes its objectName().
    struct Control {
        Member member;
        const char* name;
    };

    struct Row {
        Control control;
        Parent parent = std::monostate{};
        QRect place = {};  // left, top, width, height within the parent
        const char* caption = nullptr;
        int tabOrder = -1;  // within the parent; -1: not reached by Tab
        Handler handler = nullptr;
        // Runs after the handler, from the same connection, also when the
        // handler failed and its message was shown.
        Handler afterwards = nullptr;
        Role role = Role::Control;
        Type type = Type::Normal;
        bool enabled = true;
        bool readOnly = false;
        // What the control is, as its tooltip says it.
        const char* toolTip = nullptr;
        // What assistive technology says: the name where the caption would
        // not serve (Qt reports a caption as the name), and what the control
        // holds.
        const char* accessibleName = nullptr;
        const char* description = nullptr;

        bool ShowsResult() const { return role != Role::Control; }
    };

    // The widget of a row (a series is no widget).
    static QWidget* WidgetOf(const Form& form, const Row& row);

    // Creates every control in the order of the rows (a parent before its
    // children), gives it its name, place, caption and role, binds its
    // handler through the error guard, and then sets the tab order, the
    // tooltips, the accessible texts and the results' room.
    static void Build(Form& form, std::span<const Row> layout);
};

// Arial at a pixel size: the equation's large type and the chart's titles.
QFont ArialFont(int pixels, bool bold);

namespace form_building {

// What the builder does to a control once it exists, by its kind; none of
// it depends on the form.
struct Settings {
    QRect place;
    QString caption;
    Role role;
    Type type;
    bool enabled;
    bool readOnly;
};
QObject* CreateGrid(QWidget* parent);
void Configure(TLineSeries*, const Settings&);
void Configure(TLabel* label, const Settings& settings);
void Configure(TGroupBox* box, const Settings& settings);
void Configure(TButton* button, const Settings& settings);
void Configure(TEdit* edit, const Settings& settings);
void Configure(TSpinEdit* spin, const Settings& settings);
void Configure(TChart* chart, const Settings& settings);
void Configure(TStringGrid* grid, const Settings& settings);
// Tab visits the widgets in the order given.
void ChainTabOrder(std::span<QWidget* const> widgets);
void Describe(QWidget* widget, const char* toolTip, const char* accessibleName, const char* description);
// A result value grows from its left edge up to the next control on its
// line, or to the inside of its group's frame.
void GiveRoom(TLabel* label);

template <class Kind>
Kind* Create(QObject* parent) {
    if constexpr (std::is_same_v<Kind, TLineSeries>)
        return new TLineSeries(static_cast<TChart*>(parent));
    else if constexpr (std::is_same_v<Kind, TStringGrid>)
        return static_cast<TStringGrid*>(CreateGrid(static_cast<QWidget*>(parent)));
    else
        return new Kind(static_cast<QWidget*>(parent));
}

}  // namespace form_building

template <class Form>
QWidget* FormLayout<Form>::WidgetOf(const Form& form, const Row& row) {
    auto* widget = std::visit([&form](auto pointer) { return qobject_cast<QWidget*>(form.*pointer); },
                              row.control.member);
    Q_ASSERT_X(widget, row.control.name, "only a widget has a tab place, a tooltip or accessible texts");
    return widget;
}

template <class Form>
void FormLayout<Form>::Build(Form& form, std::span<const Row> layout) {
    using namespace form_building;
    for (const Row& row : layout) {
        QObject* parent = std::visit(
            [&form](auto pointer) -> QObject* {
                if constexpr (std::is_same_v<decltype(pointer), std::monostate>)
                    return form.Client();
                else
                    return form.*pointer;
            },
            row.parent);
        Q_ASSERT_X(parent, row.control.name, "a parent comes before its children in the layout");
        std::visit(
            [&](auto member) {
                using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
                Kind* control = Create<Kind>(parent);
                control->setObjectName(QString::fromLatin1(row.control.name));
                form.*member = control;
                Configure(control, {row.place, QString::fromUtf8(row.caption ? row.caption : ""), row.role,
                                    row.type, row.enabled, row.readOnly});
                // What runs afterwards runs from the same connection, so that
                // the order cannot depend on the order of connections.
                const Handler handler = row.handler, afterwards = row.afterwards;
                Q_ASSERT_X(handler || !afterwards, row.control.name, "only a handler has something run afterwards");
                if (!handler) return;
                const auto run = [&form, handler, afterwards] {
                    Guarded([&form, handler] { (form.*handler)(); });
                    if (afterwards) Guarded([&form, afterwards] { (form.*afterwards)(); });
                };
                if constexpr (std::is_same_v<Kind, TButton>)
                    QObject::connect(control, &QPushButton::clicked, &form, run);
                else if constexpr (std::is_same_v<Kind, TSpinEdit>)
                    QObject::connect(control, &TSpinEdit::Changed, &form, run);
                else
                    Q_ASSERT_X(false, row.control.name, "this kind of control has no event to bind a handler to");
            },
            row.control.member);
    }
    // Room is measured once every neighbour stands.
    for (const Row& row : layout)
        if (row.role == Role::ResultValue) GiveRoom(static_cast<TLabel*>(WidgetOf(form, row)));
    // Tab visits the controls of each group in their tab order, the groups in
    // theirs; controls without a tab order are skipped.
    const auto groupOrder = [layout](TGroupBox* Form::*group) {
        for (const Row& row : layout)
            if (const auto* member = std::get_if<TGroupBox* Form::*>(&row.control.member); member && *member == group)
                return row.tabOrder;
        return -1;
    };
    std::vector<std::pair<std::pair<int, int>, QWidget*>> tabbed;
    for (const Row& row : layout)
        if (const auto* group = std::get_if<TGroupBox* Form::*>(&row.parent); group && row.tabOrder >= 0)
            tabbed.push_back({{groupOrder(*group), row.tabOrder}, WidgetOf(form, row)});
    std::stable_sort(tabbed.begin(), tabbed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> order;
    for (const auto& entry : tabbed) order.push_back(entry.second);
    ChainTabOrder(order);
    for (const Row& row : layout)
        if (row.toolTip || row.accessibleName || row.description)
            Describe(WidgetOf(form, row), row.toolTip, row.accessibleName, row.description);
}

}  // namespace platform
