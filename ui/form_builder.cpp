#include "ui/form_builder.h"

#include <QGroupBox>
#include <algorithm>
#include <vector>

#include "ui/platform/error_report.h"

using namespace platform;

namespace form_builder {

namespace {

constexpr int GridRows = 4;  // the header and three pairs
constexpr int GridColumnWidth = 64;
constexpr int GridRowHeight = 24;

// Each kind of control takes its place, caption and options in its own way.
template <class Kind>
Kind* CreateControl(QObject* parent) {
    if constexpr (std::is_same_v<Kind, TLineSeries>)
        return new TLineSeries(static_cast<TChart*>(parent));
    else if constexpr (std::is_same_v<Kind, TStringGrid>)
        return new TStringGrid(GridRows, GridColumnWidth, GridRowHeight, static_cast<QWidget*>(parent));
    else
        return new Kind(static_cast<QWidget*>(parent));
}

void Configure(TLineSeries*, const LayoutEntry&, const QString&) {}  // styled with the chart

void Configure(TLabel* label, const LayoutEntry& entry, const QString& caption) {
    if (entry.options & EquationFont) label->setFont(ArialFont(24, false));
    label->SetBounds(entry.place);
    label->SetCaption(caption);
    if (entry.options & Selectable) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setContextMenuPolicy(Qt::NoContextMenu);
    }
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

// The count's design value is set before its handler is bound: the handler
// does not run at start-up.
void Configure(TSpinEdit* spin, const LayoutEntry& entry, const QString& caption) {
    Configure(static_cast<QWidget*>(spin), entry, caption);
    spin->SetText(caption);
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

// Connects the control's event to the entry's handler, through the error
// guard; what runs afterwards runs from the same connection, so that the
// order cannot depend on the order of connections.
template <class Kind>
void Bind(TForm1& form, Kind* control, const LayoutEntry& entry) {
    const Handler handler = entry.handler, afterwards = entry.afterwards;
    Q_ASSERT_X(handler || !afterwards, entry.control.name, "only a handler can have something run afterwards");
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
        Q_ASSERT_X(false, entry.control.name, "this kind of control has no event to bind a handler to");
}

void CreateControls(TForm1& form, std::span<const LayoutEntry> layout) {
    for (const LayoutEntry& entry : layout) {
        QObject* parent = ParentOf(form, entry.parent);
        Q_ASSERT_X(parent, entry.control.name, "a parent comes before its children in the layout");
        std::visit(
            [&](auto member) {
                using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
                Kind* control = CreateControl<Kind>(parent);
                control->setObjectName(QString::fromLatin1(entry.control.name));
                form.*member = control;
                Configure(control, entry, QString::fromUtf8(entry.caption ? entry.caption : ""));
                Bind(form, control, entry);
            },
            entry.control.member);
    }
}

// The tab order of the group a control sits in.
int GroupTabOrder(std::span<const LayoutEntry> layout, TGroupBox* TForm1::*group) {
    for (const LayoutEntry& entry : layout)
        if (const auto* member = std::get_if<TGroupBox* TForm1::*>(&entry.control.member); member && *member == group)
            return entry.tabOrder;
    return -1;
}

// Tab visits the controls of each group in their tab order, the groups in
// theirs; controls without a tab order are skipped.
void SetTabOrder(const TForm1& form, std::span<const LayoutEntry> layout) {
    std::vector<const LayoutEntry*> entries;
    for (const LayoutEntry& entry : layout)
        if (entry.tabOrder >= 0 && std::holds_alternative<TGroupBox* TForm1::*>(entry.parent)) entries.push_back(&entry);
    const auto key = [layout](const LayoutEntry* entry) {
        return std::pair{GroupTabOrder(layout, std::get<TGroupBox* TForm1::*>(entry->parent)), entry->tabOrder};
    };
    std::stable_sort(entries.begin(), entries.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    QWidget* previous = nullptr;
    for (const LayoutEntry* entry : entries) {
        QWidget* widget = WidgetOf(form, *entry);
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void DescribeControls(const TForm1& form, std::span<const LayoutEntry> layout) {
    for (const LayoutEntry& entry : layout) {
        if (entry.toolTip) WidgetOf(form, entry)->setToolTip(QString::fromUtf8(entry.toolTip));
        if (!entry.accessibleName && !entry.description) continue;
        QWidget* widget = WidgetOf(form, entry);
        if (entry.accessibleName) widget->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        if (entry.description) widget->setAccessibleDescription(QString::fromUtf8(entry.description));
        if (QWidget* proxy = widget->focusProxy()) {  // the count control's text field
            proxy->setAccessibleName(widget->accessibleName());
            proxy->setAccessibleDescription(widget->accessibleDescription());
        }
    }
}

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

void GiveResultsTheirRoom(const TForm1& form, std::span<const LayoutEntry> layout) {
    for (const LayoutEntry& entry : layout) {
        if (!(entry.options & KeepsPlace)) continue;
        auto* label = qobject_cast<TLabel*>(ControlOf(form, entry.control.member));
        Q_ASSERT_X(label, entry.control.name, "only labels keep their place");
        label->SetRoom(RoomOf(label));
    }
}

}  // namespace

QFont ArialFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The widget of an entry that only a widget can have (a tab place, a tooltip,
// accessible texts).
QWidget* WidgetOf(const TForm1& form, const LayoutEntry& entry) {
    auto* widget = qobject_cast<QWidget*>(ControlOf(form, entry.control.member));
    Q_ASSERT_X(widget, entry.control.name, "only a widget has a tab place, a tooltip or accessible texts");
    return widget;
}

void BuildControls(TForm1& form, std::span<const LayoutEntry> layout) {
    CreateControls(form, layout);
    GiveResultsTheirRoom(form, layout);
    SetTabOrder(form, layout);
    DescribeControls(form, layout);
}

}  // namespace form_builder
