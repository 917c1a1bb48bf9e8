#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform {

// An integer field with up and down buttons and no range of its own.
//   - Value() is the text read as an integer: blanks around it ignored, a
//     value beyond 32 bits clamped to the nearest 32-bit one, 0 for a text
//     that is no integer.
//   - Typing is limited to digits, "+", "-", the decimal separator (a
//     property, "." until set) and
//     control characters other than Enter; anything else is dropped with a
//     beep. Pasted text is not filtered.
//   - The buttons, the up and down arrow keys and the mouse wheel step the
//     value by 1, Page Up and Page Down by 10; a held button repeats after
//     400 ms, then every 100 ms.
//   - While the user types, IsBeingTyped() is true; Enter, Tab or leaving
//     the field ends the typing and emits EditingFinished().
//   - SetValue() writes the decimal text only when it differs from the text
//     shown; every change of the text, however made, emits Changed() at once.
class TSpinEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

    explicit TSpinEdit(QWidget* parent);
    ~TSpinEdit() override;
    TSpinEdit(const TSpinEdit&) = delete;
    TSpinEdit& operator=(const TSpinEdit&) = delete;

    int Value() const;
    void SetValue(int value);
    QString Text() const;
    void SetText(const QString& text);
    // One step up (+1) or down (-1), as the buttons and arrow keys do.
    void Step(int delta);

    // false: the undo and redo keys are not the field's own but go to the
    // window's shortcuts, for a field whose changes its owner undoes.
    void SetOwnUndo(bool own) { ownUndo_ = own; }

    void SetDecimalSeparator(const QString& separator) { decimalSeparator_ = separator; }
    QString DecimalSeparator() const { return decimalSeparator_; }

    QLineEdit* Editor() const { return editor_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    // True while a change comes from the user typing into the field (not
    // from the buttons, the keys that step or the program).
    bool IsBeingTyped() const;

    // The text as the value reads it: optional blanks, an optional sign,
    // decimal digits, optional blanks; beyond 32 bits the nearest 32-bit
    // value; anything else reads as 0.
    static int ReadInteger(const QString& text);

signals:
    void Changed();
    void EditingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FinishTyping();

    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    QString decimalSeparator_ = QStringLiteral(".");
    bool writing_ = false;    // the program or a step writes the text
    bool finishing_ = false;  // typing has just ended
    bool ownUndo_ = true;
};

}  // namespace platform
