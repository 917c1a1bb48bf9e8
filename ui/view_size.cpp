/*
 * Keeps a window scale in the settings and hands it to Qt through QT_SCALE_FACTOR at the next
 * start. ApplyStoredViewSize turns the kept percentage into that variable, and the menu entries
 * lead to Choose, which stores a new one. Reads of the setting pass through Offered, so a size
 * missing from ViewSizes has no effect.
 */
#include "ui/view_size.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <QWidget>
#include <algorithm>

#include "ui/platform/error_report.h"
#include "ui/save_dialog.h"

namespace {

const QString SizeKey = QStringLiteral("Ansicht/Größe");

bool Offered(int percent) { return std::find(std::begin(ViewSizes), std::end(ViewSizes), percent) != std::end(ViewSizes); }

}  // namespace

int StoredViewSize() {
    // A missing or non-numeric value becomes 0 here, which Offered rejects, so the result is 100.
    const int percent = StoredSetting(SizeKey).toInt();
    return Offered(percent) ? percent : 100;
}

void ApplyStoredViewSize() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
    // No application object yet: the settings are read by their names.
    const QSettings settings(QStringLiteral("lineare-regression"), QStringLiteral("regression"));
    const int percent = settings.value(SizeKey).toInt();
    // Qt expects a factor, not a percentage: 125 is written as "1.25". At 100 the variable stays
    // unset.
    if (Offered(percent) && percent != 100) qputenv("QT_SCALE_FACTOR", QByteArray::number(percent / 100.0));
}

ViewSizeActions::ViewSizeActions(QWidget* window)
    : QObject(window), menu_(new QMenu(QStringLiteral("&Größe"), window)), group_(new QActionGroup(this)) {
    menu_->setObjectName(QStringLiteral("ViewSizeMenu"));
    menu_->setAccessibleName(QStringLiteral("Größe"));
    const int kept = StoredViewSize();
    // Each size with a digit of its own as its key: &100, 1&25, 1&50, 2&00.
    const char* const names[] = {"&100 %", "1&25 %", "1&50 %", "2&00 %"};
    // The index pairs names with ViewSizes, so both need the same length and order.
    for (std::size_t i = 0; i < std::size(ViewSizes); ++i) {
        const int percent = ViewSizes[i];
        QAction* action = menu_->addAction(QString::fromLatin1(names[i]));
        action->setCheckable(true);
        action->setChecked(percent == kept);
        action->setData(percent);
        group_->addAction(action);
        connect(action, &QAction::triggered, this, [this, percent] { platform::Guarded([&] { Choose(percent); }); });
    }
}

void ViewSizeActions::Choose(int percent) {
    // Choose can be called without a click, so the marks are set here; setChecked does not emit
    // triggered, so this cannot call Choose again.
    for (QAction* action : group_->actions()) action->setChecked(action->data().toInt() == percent);
    StoreSetting(SizeKey, percent);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") && StoredViewSize() != 100)
        platform::ReportNotice(QStringLiteral("Die Größe %1 % ist gespeichert; die Umgebungsvariable QT_SCALE_FACTOR "
                                              "bestimmt die Größe aber, solange sie gesetzt ist.")
                                   .arg(percent));
    else
        platform::ReportNotice(QStringLiteral("Die Größe %1 % gilt ab dem nächsten Start des Programms.").arg(percent));
}
