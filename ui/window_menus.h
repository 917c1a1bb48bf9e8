#pragma once
// The window's menu bar: every action the window has, each one object shared
// with the context menus and shortcuts that have it, in the menus a desktop
// program has them. An evaluation window adds its action to "Auswertung".

#include <QList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

struct WindowActions {
    // Datei
    QAction *open, *save, *saveChart;
    QList<QAction*> report;  // the report's ways out
    QAction* quit;
    std::function<void(QMenu*)> fillRecent;  // "Zuletzt geöffnet", filled as it opens
    // Bearbeiten: the table's, then the results' and the chart's copy
    QList<QAction*> tableHistory, tableEdits;
    QAction* selectAll;
    QAction *copyResults, *copyChart;
    // Auswertung
    QList<QAction*> evaluation;
    // Ansicht: the window's size
    QMenu* viewSize;
    // Hilfe
    QAction *help, *about;
};

void BuildMenus(QMenuBar* bar, const WindowActions& actions);
