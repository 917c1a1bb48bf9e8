#include "ui/platform/tspinedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <QToolButton>
#include <limits>


namespace platform {

namespace {

constexpr int ButtonWidth = 15;

QToolButton* MakeStepButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(TSpinEdit::RepeatDelayMs);
    button->setAutoRepeatInterval(TSpinEdit::RepeatIntervalMs);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(7, 7));
    return button;
}

bool MayBeTyped(QChar c, const QString& separator) {
    if (c >= u'0' && c <= u'9') return true;
    if (c == u'+' || c == u'-') return true;
    if (separator.size() == 1 && c == separator[0]) return true;
    const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F;  // 0x7F: the Delete key
    return control && c != u'\r' && c != u'\n';
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent),
      editor_(new QLineEdit(this)),
      up_(MakeStepButton(this, Qt::UpArrow)),
      down_(MakeStepButton(this, Qt::DownArrow)) {
    up_->setAccessibleName(QStringLiteral("Erhöhen"));
    down_->setAccessibleName(QStringLiteral("Verringern"));
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, &TSpinEdit::Changed);
    // Tab or a click elsewhere ends the typing as Enter does.
    connect(editor_, &QLineEdit::editingFinished, this, [this] {
        if (!editor_->hasFocus()) FinishTyping();
    });
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

// The field loses its focus while the widgets are taken down; that is no end
// of typing for anyone to hear of.
TSpinEdit::~TSpinEdit() { editor_->disconnect(this); }

int TSpinEdit::ReadInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    qsizetype end = text.size();
    while (end > i && text[end - 1] == u' ') --end;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (i == end) return 0;
    constexpr qint64 beyond = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < end; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return 0;
        value = std::min(value * 10 + (text[i].unicode() - u'0'), beyond);  // saturates, keeps reading digits
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool TSpinEdit::IsBeingTyped() const { return editor_->hasFocus() && !writing_ && !finishing_; }

int TSpinEdit::Value() const { return ReadInteger(editor_->text()); }

void TSpinEdit::SetValue(int value) { SetText(QString::number(value)); }

QString TSpinEdit::Text() const { return editor_->text(); }

void TSpinEdit::SetText(const QString& text) {
    if (editor_->text() == text) return;
    const bool wasWriting = writing_;
    writing_ = true;
    editor_->setText(text);
    writing_ = wasWriting;
}

void TSpinEdit::Step(int delta) { SetText(QString::number(qint64(Value()) + delta)); }

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    // Not taken by the field, the keys reach the window's shortcuts.
    if (watched == editor_ && event->type() == QEvent::ShortcutOverride && !ownUndo_) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            pressed == QKeySequence(Qt::ControlModifier | Qt::Key_Y))
            return true;
    }
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
                Step(key->key() == Qt::Key_Up ? +1 : -1);
                return true;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                Step(key->key() == Qt::Key_PageUp ? +10 : -10);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                FinishTyping();
                return true;
            default:
                break;
        }
        for (QChar c : key->text()) {
            if (!MayBeTyped(c, decimalSeparator_)) {
                QApplication::beep();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) Step(steps > 0 ? +1 : -1);
    event->accept();
}

void TSpinEdit::FinishTyping() {
    finishing_ = true;
    emit EditingFinished();
    finishing_ = false;
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    const int w = event->size().width(), h = event->size().height();
    editor_->setGeometry(0, 0, w - ButtonWidth, h);
    up_->setGeometry(w - ButtonWidth, 0, ButtonWidth, h / 2);
    down_->setGeometry(w - ButtonWidth, h / 2, ButtonWidth, h - h / 2);
}

}  // namespace platform
