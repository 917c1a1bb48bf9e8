/*
 * Applies a row's settings to a control that already exists, and holds the later passes that need
 * the whole form to stand. Build picks the Configure overload from the control's static type while
 * it walks the rows. When every row is done it calls GiveRoom for the result values, then
 * ChainTabOrder, then Describe. No state is kept here between calls: whatever is set lives in the
 * widgets themselves.
 */
#include "ui/platform/form_builder.h"

#include <QGroupBox>
#include <algorithm>

namespace platform {

QFont ArialFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

namespace form_building {

namespace {

constexpr int GridRows = 4;  // the header and three pairs
constexpr int GridColumnWidth = 64;
constexpr int GridRowHeight = 24;

void ConfigureWidget(QWidget* widget, const Settings& settings) {
    widget->setGeometry(settings.place);
    // A new widget starts out enabled, so only a row that says otherwise needs a call.
    if (!settings.enabled) widget->setEnabled(false);
}

}  // namespace

QObject* CreateGrid(QWidget* parent) { return new TStringGrid(GridRows, GridColumnWidth, GridRowHeight, parent); }

void Configure(TLineSeries*, const Settings&) {}  // styled with the chart

void Configure(TLabel* label, const Settings& settings) {
    if (settings.type == Type::Equation) label->setFont(ArialFont(24, false));
    label->SetBounds(settings.place);
    label->SetCaption(settings.caption);
    if (settings.role == Role::ResultValue) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

void Configure(TGroupBox* box, const Settings& settings) {
    ConfigureWidget(box, settings);
    box->setTitle(settings.caption);
}

void Configure(TButton* button, const Settings& settings) {
    ConfigureWidget(button, settings);
    button->setText(settings.caption);
}

void Configure(TEdit* edit, const Settings& settings) {
    ConfigureWidget(edit, settings);
    edit->setText(settings.caption);
    edit->setReadOnly(settings.readOnly);
}

// The count's design value is set before its handler is bound: the handler
// does not run at start-up.
void Configure(TSpinEdit* spin, const Settings& settings) {
    ConfigureWidget(spin, settings);
    spin->SetText(settings.caption);
}

void Configure(TChart* chart, const Settings& settings) { ConfigureWidget(chart, settings); }

void Configure(TStringGrid* grid, const Settings& settings) { ConfigureWidget(grid, settings); }

void ChainTabOrder(std::span<QWidget* const> widgets) {
    // Links neighbours pairwise: a, b, c becomes (a, b), then (b, c). Starting at 1 makes an empty
    // or one-widget list do nothing.
    for (size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

void Describe(QWidget* widget, const char* toolTip, const char* accessibleName, const char* description) {
    if (toolTip) widget->setToolTip(QString::fromUtf8(toolTip));
    if (accessibleName) widget->setAccessibleName(QString::fromUtf8(accessibleName));
    if (description) widget->setAccessibleDescription(QString::fromUtf8(description));
    if (!accessibleName && !description) return;
    // The proxy receives the focus in the widget's place, so a screen reader reads the proxy's
    // texts. They are copied from the widget, so a text not given here is passed on as the widget
    // already has it.
    if (QWidget* proxy = widget->focusProxy()) {  // the count control's text field
        proxy->setAccessibleName(widget->accessibleName());
        proxy->setAccessibleDescription(widget->accessibleDescription());
    }
}

void GiveRoom(TLabel* label) {
    const QWidget* parent = label->parentWidget();
    // QRect::right() is the last pixel inside, so one is added to get the edge just past it. For a
    // label at x 10 in a group 200 wide, right is 196 and the room 186; a sibling on its line at x
    // 120 cuts the room to 110.
    int right = parent->contentsRect().right() + 1;
    if (const auto* group = qobject_cast<const QGroupBox*>(parent)) right = group->width() - 4;
    const QRect line(label->x() + 1, label->y(), parent->width(), label->height());
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!sibling || sibling == label || sibling->x() <= label->x()) continue;
        if (sibling->geometry().intersects(line)) right = std::min(right, sibling->x());
    }
    label->SetRoom(right - label->x());
}

}  // namespace form_building

}  // namespace platform
