// Results that know their data: every change of the table makes them stale
// (greyed, the calculators' "Rechnen" and the copy held back), an undo back
// to the fitted data makes them current again; and the table's and buttons'
// entry habits of a spreadsheet.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "engine/engine.h"
#include "qt_test_main.h"
#include "ui/pairs_file_actions.h"
#include "window_fixture.h"

namespace {

const QString StaleTip =
    QStringLiteral("Die Tabelle wurde seit der letzten Rechnung geändert. „Rechnen“ aktualisiert die Ergebnisse.");

}  // namespace

class CurrencyTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    // Pairs (1, 3), (2, 5), (3, 7) fitted: a = 2, b = 1.
    void FitLine() {
        reports.clear();
        FillRows(3, [](int column, int row) { return QString::number(column == 0 ? row : 2 * row + 1); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(reports.empty());
        QVERIFY(form->ResultsCurrent());
    }

    void CheckLooksStale(bool stale, bool calculatorsOn = true) {
        for (QWidget* shown : std::initializer_list<QWidget*>{form->Label2, form->Label9, form->Label10, form->Label15,
                                                              form->Label16, form->Label17, form->Label18,
                                                              form->Label21, form->Edit2, form->Edit4}) {
            QCOMPARE(shown->isEnabled(), !stale);
            if (stale) QCOMPARE(shown->toolTip(), StaleTip);
        }
        QCOMPARE(form->Label2->accessibleDescription().endsWith(QStringLiteral(" (veraltet)")), stale);
        QCOMPARE(form->GroupBox3->accessibleDescription().endsWith(QStringLiteral(" (veraltet)")), stale);
        QCOMPARE(form->Series2->Color() == QColor(Qt::red), !stale);
        QCOMPARE(form->Button3->isEnabled(), !stale && calculatorsOn);
        QCOMPARE(form->Button5->isEnabled(), !stale && calculatorsOn);
        QCOMPARE(form->Button4->isEnabled(), calculatorsOn);  // emptying a calculator stays possible
        QCOMPARE(form->Button6->isEnabled(), calculatorsOn);
    }

    // Ctrl+Shift+C: what the clipboard holds after it, and the notice.
    std::pair<QString, QString> Copy() {
        QApplication::clipboard()->setText(QStringLiteral("vorher"));
        reports.clear();
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        return {QApplication::clipboard()->text(), LastReport()};
    }

    QTemporaryDir dir;

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void everyChangeMakesTheResultsStale_data() {
        QTest::addColumn<std::function<void(CurrencyTest*)>>("change");
        QTest::addColumn<bool>("undoable");  // one undo gives the fitted table back
        const auto row = [](const char* name, bool undoable, std::function<void(CurrencyTest*)> change) {
            QTest::newRow(name) << change << undoable;
        };
        row("typing", true, [](CurrencyTest* t) { t->TypeCell(1, 2, QStringLiteral("6")); });
        row("paste", true, [](CurrencyTest* t) {
            t->Grid()->SelectCell(0, 1);
            t->Grid()->PasteText(QStringLiteral("1\t4\n"));
        });
        row("cut", true, [](CurrencyTest* t) {
            t->Grid()->SelectCell(0, 3);
            QTest::keyClick(t->Grid(), Qt::Key_X, Qt::ControlModifier);
        });
        row("delete", true, [](CurrencyTest* t) {
            t->Grid()->SelectCell(1, 1);
            QTest::keyClick(t->Grid(), Qt::Key_Delete);
        });
        row("count", false, [](CurrencyTest* t) { t->form->SpinEdit1->Step(+1); });
        row("open_file", true, [](CurrencyTest* t) {
            const QString path = t->dir.filePath(QStringLiteral("vier.csv"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x;y\n1;3\n2;5\n3;7\n4;9\n");
            file.close();
            QVERIFY(t->form->findChild<PairsFileActions*>()->OpenPairs(path));
        });
    }
    void everyChangeMakesTheResultsStale() {
        QFETCH(std::function<void(CurrencyTest*)>, change);
        QFETCH(bool, undoable);
        FitLine();
        testing_support::TypeInto(form->Edit1, QStringLiteral("10"));
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QCOMPARE(form->Edit2->text(), QStringLiteral("2,100000E+01"));
        CheckLooksStale(false);
        change(this);
        QVERIFY(!form->ResultsCurrent());
        CheckLooksStale(true);
        // The stale line is not evaluated: Enter in the input does nothing.
        testing_support::TypeInto(form->Edit1, QStringLiteral("20"));
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QCOMPARE(form->Edit2->text(), QStringLiteral("2,100000E+01"));
        // No row selection marks a point of data no longer in the table.
        form->StringGrid1->SelectRow(1);
        QVERIFY(!form->Series1->HighlightGraph() || form->Series1->HighlightGraph()->data()->isEmpty());
        if (undoable) {
            form->StringGrid1->UndoStack()->undo();
            QVERIFY(form->ResultsCurrent());
            CheckLooksStale(false);
            form->StringGrid1->UndoStack()->redo();
            QVERIFY(!form->ResultsCurrent());
        } else {
            form->SpinEdit1->Step(-1);  // back to the fitted count
            QVERIFY(form->ResultsCurrent());
        }
    }

    // Only current results are copied, with the fitted count; otherwise one
    // notice says why and the clipboard stays as it was.
    void copyOnlyCurrentResults() {
        QCOMPARE(Copy(), std::pair(QStringLiteral("vorher"),
                                   QStringLiteral("Es gibt noch keine Ergebnisse zum Kopieren. „Rechnen“ berechnet sie "
                                                  "aus der Tabelle.")));
        FitLine();
        const auto [copied, notice] = Copy();
        QVERIFY(copied.contains(QStringLiteral("\nn\t3\n")));
        QVERIFY(notice.isEmpty());
        form->SpinEdit1->Step(+1);
        QCOMPARE(Copy(), std::pair(QStringLiteral("vorher"),
                                   QStringLiteral("Die Tabelle wurde seit der letzten Rechnung geändert; kopiert wurde "
                                                  "nichts. „Rechnen“ aktualisiert die Ergebnisse.")));
        QTest::mouseClick(form->Button1, Qt::LeftButton);  // row 4 is empty: the calculation fails
        QVERIFY(!reports.empty());
        CheckLooksStale(true, false);  // a failure disables all four calculator buttons, as before
        QCOMPARE(Copy(), std::pair(QStringLiteral("vorher"),
                                   QStringLiteral("Die letzte Rechnung ist fehlgeschlagen. Es gibt keine Ergebnisse, "
                                                  "die zur Tabelle gehören; kopiert wurde nichts.")));
        form->SpinEdit1->Step(-1);  // the fitted table again, but the failure has overwritten its line
        QVERIFY(!form->ResultsCurrent());
        QTest::mouseClick(form->Button2, Qt::LeftButton);  // after a reset nothing is stale
        CheckLooksStale(false, false);
    }

    // x Tab y Enter goes to the next x, as in a spreadsheet; so does
    // x Tab y Tab Enter; Enter alone moves down in its column.
    void tabRunThenEnterStartsTheNextRow() {
        const auto type = [this](const char* keys) {
            for (const char* key = keys; *key; ++key) {
                QWidget* target = Grid()->IsEditing() ? QApplication::focusWidget() : Grid();
                if (*key == '\t')
                    QTest::keyClick(target, Qt::Key_Tab);
                else if (*key == '\n')
                    QTest::keyClick(target, Qt::Key_Return);
                else
                    QTest::keyClick(target, *key);
            }
        };
        EnterCount(QStringLiteral("5"));
        Grid()->setFocus();
        Grid()->SelectCell(0, 1);
        type("1\t3\n2\t5\t\n3\t7\n");
        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(Grid()->Cells(0, row), QString::number(row));
            QCOMPARE(Grid()->Cells(1, row), QString::number(2 * row + 1));
        }
        QCOMPARE(Grid()->currentIndex().row() + 1, 4);
        QCOMPARE(Grid()->currentIndex().column(), 0);
        Grid()->SelectCell(1, 1);
        type("\n");
        QCOMPARE(Grid()->currentIndex().row() + 1, 2);
        QCOMPARE(Grid()->currentIndex().column(), 1);
    }

    // After a real message box the bad cell is selected; what is typed
    // there is undone like any edit.
    void editsAfterAMessageAreUndoable() {
        StopRecording();  // the real, modal box, closed as a user closes it
        FillRows(3, [](int column, int row) { return row == 2 && column == 1 ? QStringLiteral("abc") : QStringLiteral("1"); });
        QTimer::singleShot(50, [] {
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        StartRecording();

        QCOMPARE(Grid()->currentIndex().row() + 1, 2);
        QCOMPARE(Grid()->currentIndex().column(), 1);
        QTest::keyClick(Grid(), Qt::Key_4);
        QWidget* editor = Grid()->indexWidget(Grid()->currentIndex());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Grid()->Cells(1, 2), QStringLiteral("4"));
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Grid()->Cells(1, 2), QStringLiteral("abc"));
        // Wherever the focus went after the box, Ctrl+Z and Ctrl+Y reach the
        // table; a text field keeps its own undo.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Grid()->Cells(1, 2), QStringLiteral("4"));
        QTest::keyClick(form->Button1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Grid()->Cells(1, 2), QStringLiteral("abc"));
        testing_support::TypeInto(form->Edit1, QStringLiteral("12"));
        QTest::keyClick(form->Edit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Grid()->Cells(1, 2), QStringLiteral("abc"));
    }

    // Enter and Return press a focused button, as Space does.
    void enterPressesTheFocusedButton() {
        FillRows(3, [](int column, int row) { return QString::number(column == 0 ? row : 2 * row + 1); });
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, Qt::Key_Return);
        QVERIFY(form->ResultsCurrent());
        form->Edit1->setText(QStringLiteral("10"));
        form->Edit3->setText(QStringLiteral("1"));
        for (auto [button, key] : {std::pair{form->Button3, Qt::Key_Enter}, {form->Button5, Qt::Key_Return}}) {
            button->setFocus();
            QTest::keyClick(button, key);
        }
        QCOMPARE(form->Edit2->text(), QStringLiteral("2,100000E+01"));
        QCOMPARE(form->Edit4->text(), QStringLiteral("0,000000E+00"));
        for (auto* button : {form->Button4, form->Button6}) QTest::keyClick(button, Qt::Key_Return);
        QVERIFY(form->Edit2->text().isEmpty() && form->Edit4->text().isEmpty());
        QTest::keyClick(form->Button2, Qt::Key_Return);
        QVERIFY(Grid()->Cells(0, 1).isEmpty());
    }

    // A long answer shows its start, sign included; its tooltip holds it whole.
    void longAnswersShowTheirSign() {
        FitLine();
        testing_support::TypeInto(form->Edit1, QStringLiteral("-1e200"));
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QCOMPARE(form->Edit2->text(), QStringLiteral("-2,000000E+200"));
        QCOMPARE(form->Edit2->cursorPosition(), 0);
        QCOMPARE(form->Edit2->toolTip(), form->Edit2->text());
    }
};

REGRESSION_TEST_MAIN(CurrencyTest)

#include "currency_test.moc"
