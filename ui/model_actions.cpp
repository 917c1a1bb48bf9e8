/*
 * Holds the model of the next fit in checkable actions and puts models into words. One table feeds
 * both the menu and the names, so an entry and its name cannot drift apart. Each weighting action
 * carries its enum value as data, from which Current builds the model and by which Set finds the
 * entry to check; there is no second copy of the choice.
 */
#include "ui/model_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace {

// The weightings in the menu's order, with their entries' texts.
const struct {
    engine::Weighting weighting;
    // UTF-8, with "&" before the menu's access key; WeightingName takes the "&" out again.
    const char* entry;
} Weightings[] = {
    {engine::Weighting::None, "&keine"},
    {engine::Weighting::InverseX, "1/&x"},
    {engine::Weighting::InverseXSquared, "&1/x²"},
    {engine::Weighting::InverseY, "1/&y"},
    {engine::Weighting::InverseYSquared, "1&/y²"},
};

}  // namespace

QString WeightingName(engine::Weighting weighting) {
    // "&1/x²" becomes "1/x²". None is passed over, since its entry "keine" is a menu word and not
    // a formula, and ends in the empty text below.
    for (const auto& entry : Weightings)
        if (entry.weighting == weighting && weighting != engine::Weighting::None)
            return QString::fromUtf8(entry.entry).remove(u'&');
    return {};
}

QString ModelCaptionSuffix(const engine::Model& model) {
    QString suffix;
    // With both set the origin comes first: ", durch den Nullpunkt, gewichtet mit 1/x²".
    if (model.throughOrigin) suffix += QStringLiteral(", durch den Nullpunkt");
    if (model.weighting != engine::Weighting::None)
        suffix += QStringLiteral(", gewichtet mit ") + WeightingName(model.weighting);
    return suffix;
}

QString ModelDescription(const engine::Model& model) {
    const QString weights = model.weighting == engine::Weighting::None
                                ? QStringLiteral("ohne Gewichte")
                                : QStringLiteral("gewichtet mit ") + WeightingName(model.weighting);
    return weights + (model.throughOrigin ? QStringLiteral(", durch den Nullpunkt (b = 0)")
                                          : QStringLiteral(", mit Achsenabschnitt"));
}

ModelActions::ModelActions(QWidget* window)
    : QObject(window), weighting_(new QMenu(QStringLiteral("&Gewichtung"), window)), group_(new QActionGroup(this)) {
    weighting_->setObjectName(QStringLiteral("WeightingMenu"));
    weighting_->setAccessibleName(QStringLiteral("Gewichtung"));
    for (const auto& entry : Weightings) {
        QAction* action = weighting_->addAction(QString::fromUtf8(entry.entry));
        action->setCheckable(true);
        action->setData(static_cast<int>(entry.weighting));
        action->setChecked(entry.weighting == engine::Weighting::None);
        group_->addAction(action);
    }
    origin_ = new QAction(QStringLiteral("Gerade durch den &Nullpunkt (b = 0)"), window);
    origin_->setCheckable(true);
    // The group's triggered comes when an entry is activated, not from setChecked, so Set can
    // check entries without a signal. The origin's toggled comes from setChecked too, which is why
    // Set blocks it.
    connect(group_, &QActionGroup::triggered, this, &ModelActions::Changed);
    connect(origin_, &QAction::toggled, this, &ModelActions::Changed);
}

engine::Model ModelActions::Current() const {
    engine::Model model;
    // Without a checked entry the weighting stays as a new Model has it.
    if (const QAction* checked = group_->checkedAction())
        model.weighting = static_cast<engine::Weighting>(checked->data().toInt());
    model.throughOrigin = origin_->isChecked();
    return model;
}

void ModelActions::Set(const engine::Model& model) {
    for (QAction* action : group_->actions())
        action->setChecked(static_cast<engine::Weighting>(action->data().toInt()) == model.weighting);
    {
        const QSignalBlocker blocker(origin_);
        origin_->setChecked(model.throughOrigin);
    }
    // Emitted once for the whole model, after both parts are set, so a receiver calling Current
    // never sees a half-changed one; it comes even if the model is the same as before.
    emit Changed();
}

QAction* ModelActions::WeightingMenuAction() const { return weighting_->menuAction(); }
