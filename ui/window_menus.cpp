#include "ui/window_menus.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// A menu's entries in order; nullptr is a separator.
void AddEntries(QMenu* menu, const QList<QAction*>& entries) {
    for (QAction* action : entries) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
}

// A menu by its title, named for tests and for assistive technology.
QMenu* Named(QMenu* menu, const char* objectName) {
    menu->setObjectName(QString::fromLatin1(objectName));
    menu->setAccessibleName(QString(menu->title()).remove(u'&'));
    return menu;
}

}  // namespace

void BuildMenus(QMenuBar* bar, const WindowActions& actions) {
    QMenu* file = Named(bar->addMenu(QStringLiteral("&Datei")), "FileMenu");
    file->addAction(actions.open);
    QMenu* recent = Named(file->addMenu(QStringLiteral("Zuletzt &geöffnet")), "RecentMenu");
    // Read as the menu opens, not at start-up; filled as "Datei" opens too, so
    // that the submenu never shows without entries.
    for (QMenu* opening : {file, recent})
        QObject::connect(opening, &QMenu::aboutToShow, recent, [recent, fill = actions.fillRecent] { fill(recent); });
    AddEntries(file, {nullptr, actions.save, actions.saveChart, nullptr});
    AddEntries(file, actions.report);
    AddEntries(file, {nullptr, actions.quit});

    QMenu* edit = Named(bar->addMenu(QStringLiteral("&Bearbeiten")), "EditMenu");
    AddEntries(edit, actions.tableHistory);
    edit->addSeparator();
    AddEntries(edit, actions.tableEdits);
    AddEntries(edit, {nullptr, actions.selectAll, nullptr, actions.copyResults, actions.copyChart});

    QMenu* evaluation = Named(bar->addMenu(QStringLiteral("&Auswertung")), "EvaluationMenu");
    AddEntries(evaluation, actions.evaluation);

    QMenu* view = Named(bar->addMenu(QStringLiteral("A&nsicht")), "ViewMenu");
    if (actions.viewSize) view->addMenu(actions.viewSize);

    QMenu* help = Named(bar->addMenu(QStringLiteral("&Hilfe")), "HelpMenu");
    AddEntries(help, {actions.help, nullptr, actions.about});
}
