#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

// An integer field with up and down buttons and no range of its own.
//   - Value() is the text read as a 32-bit integer, 0 when it is not one.
//   - Typing is limited to digits, "+", "-", the decimal separator (a
//     property, "." until set) and
//     control characters other than Enter; anything else is dropped with a
//     beep. Pasted text is not filtered.
//   - The buttons and the up and down arrow keys step the value by 1; a held
//     button repeats after 400 ms, then every 100 ms.
//   - SetValue() writes the decimal text only when it differs from the text
//     shown; every change of the text, however made, emits Changed() at once.
class TSpinEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

    explicit TSpinEdit(QWidget* parent);
    TSpinEdit(const TSpinEdit&) = delete;
    TSpinEdit& operator=(const TSpinEdit&) = delete;

    int Value() const;
    void SetValue(int value);
    QString Text() const;
    void SetText(const QString& text);
    // One step up (+1) or down (-1), as the buttons and arrow keys do.
    void Step(int delta);

    void SetDecimalSeparator(const QString& separator) { decimalSeparator_ = separator; }
    QString DecimalSeparator() const { return decimalSeparator_; }

    QLineEdit* Editor() const { return editor_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    // The text as the value reads it: optional leading blanks, an optional
    // sign, decimal digits, within 32 bits; anything else reads as 0.
    static int ReadInteger(const QString& text);

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    QString decimalSeparator_ = QStringLiteral(".");
};

}  // namespace platform
