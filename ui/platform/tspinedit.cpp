#include "ui/platform/tspinedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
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
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textChanged, this, &TSpinEdit::Changed);
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

int TSpinEdit::ReadInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (i == text.size()) return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return 0;
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1) return 0;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return 0;
    return static_cast<int>(value);
}

int TSpinEdit::Value() const { return ReadInteger(editor_->text()); }

void TSpinEdit::SetValue(int value) { SetText(QString::number(value)); }

QString TSpinEdit::Text() const { return editor_->text(); }

void TSpinEdit::SetText(const QString& text) {
    if (editor_->text() != text) editor_->setText(text);
}

void TSpinEdit::Step(int delta) { SetText(QString::number(qint64(Value()) + delta)); }

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            return true;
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

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    const int w = event->size().width(), h = event->size().height();
    editor_->setGeometry(0, 0, w - ButtonWidth, h);
    up_->setGeometry(w - ButtonWidth, 0, ButtonWidth, h / 2);
    down_->setGeometry(w - ButtonWidth, h / 2, ButtonWidth, h - h / 2);
}

}  // namespace platform
