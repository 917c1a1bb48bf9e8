#pragma once

#include <QKeyEvent>
#include <QPushButton>

namespace platform {

// A push button that Space, Enter and Return press while it has the focus,
// as on other desktops; it is no default button of the window.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }
    TButton(const TButton&) = delete;
    TButton& operator=(const TButton&) = delete;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace platform
