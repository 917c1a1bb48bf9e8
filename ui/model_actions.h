#pragma once
// The model of the next fit, chosen in "Auswertung" and the results' context
// menu: "Gewichtung" (keine, 1/x, 1/x², 1/y, 1/y²) and "Gerade durch den
// Nullpunkt (b = 0)". Every start begins with the plain line; the choice is
// not kept, and undo of the table does not touch it.

#include <QObject>
#include <QString>

#include "engine/model.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

class ModelActions : public QObject {
    Q_OBJECT
public:
    explicit ModelActions(QWidget* window);

    engine::Model Current() const;
    void Set(const engine::Model& model);  // as if chosen, for tests and files
    // The "Gewichtung" submenu and the origin entry, for the menus.
    QAction* WeightingMenuAction() const;
    QAction* OriginAction() const { return origin_; }

signals:
    void Changed();

private:
    QMenu* weighting_;
    QActionGroup* group_;
    QAction* origin_;
};

// "1/x²", or "" without weights.
QString WeightingName(engine::Weighting weighting);
// What the results' caption adds for the model: "" for the plain line,
// ", gewichtet mit 1/x²", ", durch den Nullpunkt" or both.
QString ModelCaptionSuffix(const engine::Model& model);
// The model in words, for the copy, the report and the statistics window:
// "gewichtet mit 1/x², durch den Nullpunkt (b = 0)", "ohne Gewichte, mit
// Achsenabschnitt".
QString ModelDescription(const engine::Model& model);
