#pragma once
// What a user does to the window, for tests, benchmarks and tools alike.

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <functional>

#include "ui/unit1.h"

namespace testing_support {

// Replaces a field's text key by key, as a user does: select all, erase,
// type.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Puts a text into the count control: typed key by key after selecting all,
// or pasted at once (which no key filter sees).
inline void EnterCount(TForm1& form, const QString& text, bool pasted = true) {
    QLineEdit* editor = form.SpinEdit1->Editor();
    editor->setFocus();
    editor->selectAll();
    if (pasted)
        editor->insert(text);
    else if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, text);
}

// Sets the count and writes rows 1..count of the table directly.
inline void FillRows(TForm1& form, int count, const std::function<QString(int column, int row)>& cellText) {
    EnterCount(form, QString::number(count));
    for (int row = 1; row <= count; ++row) {
        form.StringGrid1->SetCells(0, row, cellText(0, row));
        form.StringGrid1->SetCells(1, row, cellText(1, row));
    }
}

}  // namespace testing_support
