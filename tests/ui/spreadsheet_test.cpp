// Data entry as from a spreadsheet, through the window: pasting grows the
// count, what does not fit is reported; and every control can be told apart
// by assistive technology.
#include <QApplication>
#include <QClipboard>
#include <QAccessible>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "known_answers.h"
#include "qt_test_main.h"
#include "window_fixture.h"

class SpreadsheetTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    void PasteAt(int column, int row, const QString& text) {
        QApplication::clipboard()->setText(text);
        form->StringGrid1->setFocus();
        form->StringGrid1->setCurrentIndex(form->StringGrid1->Model()->index(row - 1, column));
        QTest::keyClick(form->StringGrid1, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // Copied from a spreadsheet under a German locale: tabs, CRLF, decimal commas.
    void pastedReferenceDataFitToTheCertifiedValues() {
        QString sheet;
        for (const auto& pair : known_answers::NorrisData)  // y then x
            sheet += QString::fromLatin1(pair[1]) + '\t' + QString::fromLatin1(pair[0]) + QStringLiteral("\r\n");
        PasteAt(0, 1, sheet);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("36"));
        QCOMPARE(engine::State.PairCount, 36);
        QCOMPARE(form->StringGrid1->RowCount(), 37);
        QCOMPARE(form->StringGrid1->Cells(1, 36), QStringLiteral("0,2"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(reports.empty());
        // Certified: B1 = 1.00211681802045 (sd 4.29796848199937E-04),
        // B0 = -0.262323073774029 (sd 0.232818234301152),
        // residual sd 0.884796396144373, R² 0.999993745883712.
        QCOMPARE(form->Label2->text(), QStringLiteral("1,002117E+00"));
        QCOMPARE(form->Label9->text(), QStringLiteral("-2,623231E-01"));
        QCOMPARE(form->Label10->text(), QStringLiteral("0,999994"));
        QCOMPARE(form->Label11->text(), QStringLiteral("4,297968E-04"));
        QCOMPARE(form->Label13->text(), QStringLiteral("2,328182E-01"));
        QCOMPARE(form->Label15->text(), QStringLiteral("8,847964E-01"));
        QCOMPARE(form->GroupBox3->accessibleDescription(), QStringLiteral("y = +1,002117E+00 x - 2,623231E-01"));

        // The table copies back into the same shape.
        form->StringGrid1->selectAll();
        QTest::keyClick(form->StringGrid1, Qt::Key_C, Qt::ControlModifier);
        QString expected = sheet;
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        expected.chop(1);
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    void pasteReportsWhatDoesNotFit_data() {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("overLong");  // the last cell is longer than any cell holds
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("inside_the_table") << 1 << 3 << 2 << "\t" << false << "3" << "";
        QTest::newRow("semicolons_grow_the_count") << 2 << 4 << 2 << ";" << false << "5" << "";
        QTest::newRow("past_1000_rows") << 1 << 1005 << 2 << "\t" << false << "1000"
                                        << "Nicht alles passte in die Tabelle. Nicht eingefügt: 5 Zeilen (die "
                                           "Tabelle fasst höchstens 1000 Wertepaare).";
        QTest::newRow("three_columns") << 1 << 2 << 3 << "\t" << false << "3"
                                       << "Nicht alles passte in die Tabelle. Nicht eingefügt: 1 Spalte (die "
                                          "Tabelle hat nur die Spalten x und y).";
        QTest::newRow("over_long_cell") << 1 << 3 << 2 << "\t" << true << "3"
                                        << "Nicht alles passte in die Tabelle. Nicht eingefügt: 1 Zelle mit mehr als "
                                           "32767 Zeichen.";
    }
    void pasteReportsWhatDoesNotFit() {
        QFETCH(int, startRow);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, separator);
        QFETCH(bool, overLong);
        QFETCH(QString, count);
        QFETCH(QString, message);
        QStringList lines;
        for (int r = 1; r <= rows; ++r) {
            QStringList cells;
            for (int c = 1; c <= columns; ++c) cells << QString::number(10 * r + c);
            lines << cells.join(separator);
        }
        if (overLong) lines.last() += QString(32767, u'0');
        PasteAt(0, startRow, lines.join('\n'));
        if (overLong) QCOMPARE(form->StringGrid1->Cells(1, rows), QString());  // left out, never cut
        QCOMPARE(form->SpinEdit1->Text(), count);
        QCOMPARE(engine::State.PairCount, count.toInt());
        QCOMPARE(form->StringGrid1->RowCount(), count.toInt() + 1);
        QCOMPARE(form->StringGrid1->Cells(1, startRow), QString::number(12));
        const int lastFilled = std::min(startRow + rows - 1, engine::MaxPairs);
        QCOMPARE(form->StringGrid1->Cells(0, lastFilled), QString::number(10 * (lastFilled - startRow + 1) + 1));
        if (message.isEmpty()) {
            QVERIFY(reports.empty());
        } else {
            QCOMPARE(reports.size(), std::size_t(1));
            QCOMPARE(reports.front().text, message);
        }
    }

    // A click selects and opens no editor, so that a paste then fills the
    // grid; typing, F2 and a double click open one. A block pasted into an
    // open editor ends the edit and goes into the grid at that cell.
    void editingStartsAsInASpreadsheet() {
        platform::TStringGrid* grid = form->StringGrid1;
        const auto editorOpen = [grid] { return grid->IsEditing(); };
        const QRect cell = grid->visualRect(grid->Model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!editorOpen());
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(editorOpen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!editorOpen());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(editorOpen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

        QTest::keyClick(grid, Qt::Key_7);  // typing opens the editor
        QVERIFY(editorOpen());
        QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n5\t6\n7\t8"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!editorOpen());
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("1"));
        QCOMPARE(grid->Cells(1, 4), QStringLiteral("8"));
        QCOMPARE(engine::State.PairCount, 4);
        // A single text pasted into an open editor stays a text of that cell.
        QApplication::clipboard()->setText(QStringLiteral("9,5"));
        grid->setCurrentIndex(grid->Model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(editorOpen());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("9,5"));  // in place of the text F2 selected
    }

    // Each change to the table is one step back and forth: a finished edit,
    // a paste with the count it raised, a cut, a Delete, and the table's part
    // of "Rücksetzen", whose results stay reset.
    void undoAndRedoStepThroughTheChanges() {
        platform::TStringGrid* grid = form->StringGrid1;
        const auto undo = [grid] { QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier); };
        const auto redo = [grid](bool withY) {
            if (withY)
                QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
            else
                QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        };
        TypeCell(0, 1, QStringLiteral("12"));
        PasteAt(0, 2, QStringLiteral("2\t4\n3\t6\n4\t8\n5\t10"));
        QCOMPARE(engine::State.PairCount, 5);
        grid->SelectCell(1, 2);
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        grid->SelectCell(1, 3);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(grid->Cells(1, 2), QString());
        QCOMPARE(grid->Cells(1, 3), QString());

        undo();  // the Delete
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("6"));
        undo();  // the cut
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("4"));
        undo();  // the paste and the count it raised
        QCOMPARE(grid->Cells(0, 5), QString());
        QCOMPARE(engine::State.PairCount, 3);
        QCOMPARE(grid->RowCount(), 4);
        undo();  // the edit
        QCOMPARE(grid->Cells(0, 1), QString());
        redo(false);
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("12"));
        redo(true);
        QCOMPARE(grid->Cells(1, 5), QStringLiteral("10"));
        QCOMPARE(engine::State.PairCount, 5);

        grid->SetCells(1, 1, QStringLiteral("1"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(grid->Cells(0, 5), QString());
        undo();  // the reset's table
        QCOMPARE(grid->Cells(0, 5), QStringLiteral("5"));
        QCOMPARE(form->Label2->text(), QStringLiteral("0,000000E+00"));  // the results stay reset
        QVERIFY(!form->Button3->isEnabled());
        QVERIFY(grid->UndoStack()->undoLimit() == 0 || grid->UndoStack()->undoLimit() >= 100);
    }

    void everyControlHasAnAccessibleName() {
        int named = 0;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (widget->objectName().isEmpty() || widget->parentWidget() == form->SpinEdit1 ||
                widget->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
            ++named;
        }
        // The 44 controls less the two chart series, which are no widgets, the
        // menu bar, its six menus, the weighting's and the size's submenus.
        QCOMPARE(named, 51);
        const struct {
            QLabel* label;
            const char* name;
        } values[] = {{form->Label2, "a"},   {form->Label9, "b"},   {form->Label10, "rr"},
                      {form->Label11, "sa"}, {form->Label13, "sb"}, {form->Label15, "syx"}};
        for (const auto& value : values)
            QCOMPARE(QAccessible::queryAccessibleInterface(value.label)->text(QAccessible::Name),
                     QString::fromLatin1(value.name));
        QVERIFY(!form->StringGrid1->accessibleDescription().isEmpty());
        QCOMPARE(form->SpinEdit1->Editor()->accessibleName(), QStringLiteral("Anzahl der Wertepaare"));
        QCOMPARE(form->GroupBox3->accessibleDescription(), QStringLiteral("y = +0,000000E+00 x + 0,000000E+00"));
    }
};

REGRESSION_TEST_MAIN(SpreadsheetTest)

#include "spreadsheet_test.moc"
