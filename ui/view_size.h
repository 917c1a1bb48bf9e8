#pragma once
// "Ansicht ▸ Größe": the whole window, its fonts and every evaluation window
// scaled together for a projector or a dense screen, by Qt's own scale
// factor. Qt reads it as the application starts, so a size chosen is kept
// in the settings and applies from the next start; a QT_SCALE_FACTOR the
// user set takes precedence.

#include <QObject>

class QActionGroup;
class QMenu;
class QWidget;

// The sizes offered, in percent.
inline constexpr int ViewSizes[] = {100, 125, 150, 200};

// The size kept in the settings, 100 where none or an unknown one is.
int StoredViewSize();
// Before the application object: the kept size as QT_SCALE_FACTOR, unless
// the environment sets one.
void ApplyStoredViewSize();

class ViewSizeActions : public QObject {
    Q_OBJECT
public:
    explicit ViewSizeActions(QWidget* window);
    // "Größe" with one entry a size, the kept one checked.
    QMenu* Menu() const { return menu_; }
    // As if the size was chosen: kept, and said when it applies.
    void Choose(int percent);

private:
    QMenu* menu_;
    QActionGroup* group_;
};
