/*
 * Keeps entries_, actions_ and windows_ side by side, joined by index: an entry's action and its
 * window, null until first opened, stand at the entry's own place. A triggered action goes by name
 * into Open, which makes the window through the entry. Changes of the fit, separators and the
 * forgetting of inputs reach the windows made so far, while the report can also draw on an entry
 * without a window.
 */
#include "ui/evaluations.h"

#include <QAction>
#include <QPointer>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>
#include <utility>

#include "ui/calibration_window.h"
#include "ui/evaluation_window.h"
#include "ui/method_comparison_window.h"
#include "ui/platform/error_report.h"
#include "ui/statistics_window.h"

// Each name is also the class name of the window, which the template Window<Shown>() looks up. A
// class renamed without its entry would no longer be found there.
QList<EvaluationEntry> BuiltInEvaluations() {
    return {
        {.name = QStringLiteral("StatisticsWindow"),
         .action = QStringLiteral("Kennzahlen und &Intervalle …"),
         .key = QKeySequence(Qt::ControlModifier | Qt::Key_I),
         .inChartMenu = true,
         .make = [](QWidget* parent, const FitSession& fit) { return new StatisticsWindow(parent, fit); },
         .reportUnopened =
             [](const engine::Distributions& t, const FitSession& fit) {
                 // Without a window no level has been chosen, so the report takes the engine's
                 // default.
                 return std::optional(StatisticsReport(t, fit, engine::DefaultConfidenceLevel));
             }},
        {.name = QStringLiteral("CalibrationWindow"),
         .action = QStringLiteral("&Kalibrierung …"),
         .key = QKeySequence(Qt::ControlModifier | Qt::Key_K),
         .make = [](QWidget* parent, const FitSession& fit) { return new CalibrationWindow(parent, fit); }},
        {.name = QStringLiteral("MethodComparisonWindow"),
         .action = QStringLiteral("&Methodenvergleich …"),
         .key = QKeySequence(Qt::ControlModifier | Qt::Key_M),
         .make = [](QWidget* parent, const FitSession& fit) { return new MethodComparisonWindow(parent, fit); }},
    };
}

Evaluations::Evaluations(QWidget* window, const FitSession& fit, QList<EvaluationEntry> entries)
    : QObject(window), window_(window), fit_(fit), entries_(std::move(entries)) {
    for (const EvaluationEntry& entry : entries_) {
        auto* action = new QAction(entry.action, window);
        action->setShortcut(entry.key);
        // A window shortcut needs its action on a widget of that window; addAction() below makes
        // the key work even where no menu holds the action.
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
        connect(action, &QAction::triggered, this, [this, name = entry.name] { platform::Guarded([&] { Open(name); }); });
        actions_ << action;
        windows_ << nullptr;
    }
    // Each change of the fit reaches each window once.
    connect(&fit, &FitSession::Changed, this, [this](FitSession::Change change) {
        for (EvaluationWindow* shown : windows_)
            if (shown) shown->Follow(change);
    });
}

QList<QAction*> Evaluations::ChartActions() const {
    QList<QAction*> actions;
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].inChartMenu) actions << actions_[i];
    return actions;
}

EvaluationWindow* Evaluations::Open(const QString& name) {
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name != name) continue;
        if (!windows_[i]) {
            // The main window is the parent and deletes the evaluation's window with itself; the
            // list holds a plain pointer.
            windows_[i] = entries_[i].make(window_, fit_);
            // A window made late has missed earlier calls of SetSeparators, so it gets the kept
            // values before it opens and computes.
            windows_[i]->SetSeparators(decimal_, group_);
        }
        windows_[i]->Open();
        return windows_[i];
    }
    return nullptr;
}

EvaluationWindow* Evaluations::Window(const QString& name) const {
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return windows_[i];
    // Null stands for an unknown name as well as for a window not yet opened.
    return nullptr;
}

QList<ReportPart> Evaluations::ReportParts(const engine::Distributions& t) const {
    QList<ReportPart> parts;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        std::optional<ReportPart> part;
        // Once made, a window answers for itself even when closed: the default ReportRows gives
        // nothing while it is hidden, and reportUnopened is not asked again.
        if (windows_[i])
            part = windows_[i]->ReportRows(t);
        else if (entries_[i].reportUnopened)
            part = entries_[i].reportUnopened(t, fit_);
        if (part) parts << std::move(*part);
    }
    return parts;
}

namespace {

// The inputs of the windows forgotten as a step of the table's history:
// redone, they are forgotten; undone, they come back as they were.
class ForgetInputsCommand : public QUndoCommand {
public:
    // The texts are taken here, before push() runs redo() and empties the windows. A QPointer
    // becomes null when its window is deleted, so a later undo or redo passes it over.
    explicit ForgetInputsCommand(const QList<EvaluationWindow*>& windows) : QUndoCommand(QStringLiteral("Eingaben")) {
        for (EvaluationWindow* shown : windows)
            if (shown) inputs_.append({QPointer<EvaluationWindow>(shown), shown->Inputs()});
    }
    void redo() override {
        for (const auto& [shown, texts] : inputs_)
            if (shown) shown->ForgetInputs();
    }
    void undo() override {
        for (const auto& [shown, texts] : inputs_)
            if (shown) shown->SetInputs(texts);
    }

private:
    QList<std::pair<QPointer<EvaluationWindow>, QStringList>> inputs_;
};

}  // namespace

// Empty texts do not count: a window giving two empty fields holds no inputs, while one giving an
// empty field and "0,5" does.
bool Evaluations::HasInputs() const {
    for (EvaluationWindow* shown : windows_)
        if (shown)
            for (const QString& text : shown->Inputs())
                if (!text.isEmpty()) return true;
    return false;
}

void Evaluations::ForgetInputs() {
    // Without this the history would gain a step whose undo changes nothing.
    if (!HasInputs()) return;
    // push() takes ownership of the command and runs its redo() at once, so the inputs are gone on
    // return in both branches.
    if (history_)
        history_->push(new ForgetInputsCommand(windows_));
    else
        for (EvaluationWindow* shown : windows_)
            if (shown) shown->ForgetInputs();
}

void Evaluations::SetSeparators(const QString& decimal, const QString& group) {
    decimal_ = decimal;
    group_ = group;
    for (EvaluationWindow* shown : windows_)
        if (shown) shown->SetSeparators(decimal, group);
}
