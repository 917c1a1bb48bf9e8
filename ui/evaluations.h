#pragma once
// The evaluations of the fit, each in a window of its own, known to the main
// window through one list: an entry brings its menu entry and shortcut, how
// its window is made, and what the report holds of it while that window was
// never opened. The list makes each entry's action (for "Auswertung", the
// results' menu and, where the entry asks, the chart's), opens its window on
// first use, has every window follow the fit once per change, and gathers
// what the report holds of them. A new evaluation is an engine file, a
// window on the shared frame and one entry in BuiltInEvaluations().

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "engine/distributions/distributions.h"
#include "ui/evaluation_rows.h"
#include "ui/fit_session.h"

class EvaluationWindow;
class QAction;
class QUndoStack;
class QWidget;

struct EvaluationEntry {
    QString name;    // its window's object name
    QString action;  // "Kennzahlen und &Intervalle …"
    QKeySequence key;
    bool inChartMenu = false;
    std::function<EvaluationWindow*(QWidget* parent, const FitSession& fit)> make;
    // What the report holds of it while its window was never opened; none.
    std::function<std::optional<ReportPart>(const engine::Distributions& t, const FitSession& fit)> reportUnopened = {};
};

// The program's evaluations, in the order of the menus.
QList<EvaluationEntry> BuiltInEvaluations();

class Evaluations : public QObject {
    Q_OBJECT
public:
    Evaluations(QWidget* window, const FitSession& fit, QList<EvaluationEntry> entries);

    // Each entry's action, in the list's order; those for the chart's menu.
    const QList<QAction*>& Actions() const { return actions_; }
    QList<QAction*> ChartActions() const;
    // Opens an entry's window by its name (made on first use); none for a
    // name not in the list.
    EvaluationWindow* Open(const QString& name);
    // A window made already, or none.
    EvaluationWindow* Window(const QString& name) const;
    template <class Shown>
    Shown* Window() const {
        return qobject_cast<Shown*>(Window(QString::fromLatin1(Shown::staticMetaObject.className())));
    }

    // What the report holds of every evaluation, in the list's order.
    QList<ReportPart> ReportParts(const engine::Distributions& t) const;
    // Other data take the table's place: each window forgets what was typed
    // for the data before, as a step on the table's history where one is
    // given (inside the macro of the step that replaces the data, so that
    // undoing it gives the inputs back), else at once.
    void ForgetInputs();
    // Whether any window holds such inputs.
    bool HasInputs() const;
    void SetTableHistory(QUndoStack* history) { history_ = history; }
    // The locale's separators, for what the windows draw, now and later.
    void SetSeparators(const QString& decimal, const QString& group);

private:
    QWidget* window_;
    const FitSession& fit_;
    QList<EvaluationEntry> entries_;
    QList<QAction*> actions_;
    QList<EvaluationWindow*> windows_;  // beside each entry, null until made
    QUndoStack* history_ = nullptr;
    QString decimal_, group_;
};
