#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <vector>

#include "qt_test_main.h"
#include "ui/platform/error_report.h"
#include "report_recorder.h"
#include "ui/platform/tstringgrid.h"

using platform::TStringGrid;

class StringGridTest : public QObject, testing_support::ReportRecorder {
    Q_OBJECT
    std::unique_ptr<TStringGrid> grid;

    QModelIndex Cell(int column, int row) const { return grid->Model()->index(row - 1, column); }
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex())); }
    void Select(int left, int top, int right, int bottom) {
        grid->selectionModel()->select(QItemSelection(Cell(left, top), Cell(right, bottom)),
                                       QItemSelectionModel::ClearAndSelect);
    }

private slots:
    void init() {
        StartRecording();
        grid = std::make_unique<TStringGrid>(4, 64, 24, nullptr);
        grid->resize(137, 281);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }
    void cleanup() {
        grid.reset();
        StopRecording();
    }

    void cellsAndHeader() {
        QCOMPARE(grid->RowCount(), 4);
        QCOMPARE(grid->Model()->rowCount(), 3);  // the header row is the header
        QCOMPARE(grid->Cells(1, 2), QString());
        QCOMPARE(grid->Cells(0, 500), QString());  // never written
        grid->SetCells(0, 0, QStringLiteral("        x"));
        QCOMPARE(grid->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("        x"));
        grid->SetCells(1, 3, QStringLiteral(" 2,5 "));
        QCOMPARE(grid->Model()->index(2, 1).data().toString(), QStringLiteral(" 2,5 "));
        grid->SetCells(1, 3, QString());
        QCOMPARE(grid->Cells(1, 3), QString());
    }

    void keepsTextsOfRowsCutOff() {
        grid->SetRowCount(11);
        for (int row = 1; row <= 10; ++row) grid->SetCells(0, row, QString::number(row));
        grid->SetRowCount(6);
        QCOMPARE(grid->Model()->rowCount(), 5);
        grid->SetRowCount(11);
        for (int row = 6; row <= 10; ++row) QCOMPARE(grid->Cells(0, row), QString::number(row));
        QCOMPARE(grid->Model()->index(9, 0).data().toString(), QStringLiteral("10"));
    }

    void typingIsTheCellTextAtOnce() {
        grid->setFocus();
        grid->setCurrentIndex(grid->Model()->index(0, 0));
        QTest::keyClick(grid.get(), '1');  // opens the editor with the key
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("2,5"));
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("12,5"));  // editor still open
        QCOMPARE(editor->cursorPosition(), 4);
        QTest::keyClick(editor, Qt::Key_Escape);  // back to the text before editing
        QCOMPARE(grid->Cells(0, 1), QString());
    }

    // A cell holds what its editor holds: the longest text a user can put in
    // opens and closes unchanged; longer fields of a file are left out.
    void cellsHoldWhatTheEditorHolds() {
        const QString longest(TStringGrid::MaxCellLength - 1, u'0');
        grid->SetCells(0, 1, longest + u'5');
        grid->setFocus();
        grid->setCurrentIndex(Cell(0, 1));
        QTest::keyClick(grid.get(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), TStringGrid::MaxCellLength);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->Cells(0, 1), longest + u'5');

        const auto result = grid->ReplaceAllCells({{QStringLiteral("1"), longest + QStringLiteral("55")}, {"2", "3"}}, QStringLiteral("Öffnen"));
        QCOMPARE(result.cellsTooLong, 1);
        QCOMPARE(grid->Cells(1, 1), QString());
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("3"));
    }

    // No horizontal scrollbar ever; the columns keep their width until the
    // vertical scrollbar shows, then share what is left.
    void columnsShareTheWidthLeft() {
        grid->resize(137, 281);
        QCOMPARE(grid->columnWidth(0), 64);
        QCOMPARE(grid->columnWidth(1), 64);
        grid->SetRowCount(51);
        QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
        QCOMPARE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
        QVERIFY(std::abs(grid->columnWidth(0) - grid->columnWidth(1)) <= 1);
        QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        grid->SetRowCount(4);
        QTRY_COMPARE(grid->columnWidth(0), 64);
    }

    // A text wider than its cell shows whole in the cell's tooltip.
    void longTextsShowInTheTooltip() {
        QCOMPARE(TStringGrid::CellToolTip(12, QStringLiteral("-1,23456789012E-05")),
                 QStringLiteral("Zeile 12: -1,23456789012E-05"));
        grid->SetCells(0, 2, QStringLiteral("-1,23456789012E-05"));
        const QPoint inside = grid->visualRect(Cell(0, 2)).center();
        QHelpEvent help(QEvent::ToolTip, inside, grid->viewport()->mapToGlobal(inside));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Zeile 2: -1,23456789012E-05"));
    }

    void pasteFillsFromTheCurrentCell() {
        grid->SetRowCount(6);
        grid->setCurrentIndex(Cell(0, 2));
        const auto result = grid->PasteText(QStringLiteral("1\t2\r\n3\t4\r\n"));
        QCOMPARE(result.rowsLeftOut, 0);
        QCOMPARE(result.columnsLeftOut, 0);
        QCOMPARE(grid->Cells(0, 2), QStringLiteral("1"));
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("4"));
        QCOMPARE(grid->Cells(0, 1), QString());
        QVERIFY(reports.empty());
    }

    void pasteTellsWhatDidNotFit() {
        int asked = 0;
        grid->SetRowsNeeded([&](int lastRow) { asked = lastRow; });  // the owner does not grow the grid
        grid->setCurrentIndex(Cell(1, 2));
        QSignalSpy pasted(grid.get(), &platform::TStringGrid::Pasted);
        const auto result = grid->PasteText(QStringLiteral("a\tb\tc\nd\ne\nf"));
        QCOMPARE(asked, 5);
        QCOMPARE(result.rowsLeftOut, 2);     // rows 4 and 5 do not exist
        QCOMPARE(result.columnsLeftOut, 2);  // only column y is right of the cell
        QCOMPARE(grid->Cells(1, 2), QStringLiteral("a"));
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("d"));
        // The grid announces what it left out; it writes no message itself.
        QCOMPARE(pasted.count(), 1);
        const auto announced = pasted.front().front().value<platform::TStringGrid::PasteResult>();
        QCOMPARE(announced.rowsLeftOut, 2);
        QCOMPARE(announced.columnsLeftOut, 2);
        QVERIFY(reports.empty());
    }

    void copyCutDeleteAndPasteRoundTrip() {
        grid->SetRowCount(5);
        for (int row = 1; row <= 4; ++row) {
            grid->SetCells(0, row, QString::number(row));
            grid->SetCells(1, row, QStringLiteral("%1,5").arg(row));
        }
        grid->setFocus();
        grid->setCurrentIndex(Cell(0, 2));
        Select(0, 2, 1, 3);
        QTest::keyClick(grid.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2\t2,5\n3\t3,5"));
        QTest::keyClick(grid.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(grid->Cells(0, 2), QString());
        QCOMPARE(grid->Cells(1, 3), QString());
        QCOMPARE(grid->Cells(0, 4), QStringLiteral("4"));
        grid->setCurrentIndex(Cell(0, 2));
        QTest::keyClick(grid.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->Cells(1, 3), QStringLiteral("3,5"));
        Select(1, 1, 1, 4);
        QTest::keyClick(grid.get(), Qt::Key_Delete);
        for (int row = 1; row <= 4; ++row) QCOMPARE(grid->Cells(1, row), QString());
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("1"));
        QTest::keyClick(grid.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 8);  // every used row, both columns
    }

    void enterMovesDownTabMovesOn() {
        grid->SetRowCount(4);
        grid->setFocus();
        grid->setCurrentIndex(Cell(0, 1));
        QTest::keyClick(grid.get(), '7');
        QTest::keyClick(Editor(), Qt::Key_Return);  // commits, one row down
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("7"));
        QCOMPARE(grid->currentIndex(), Cell(0, 2));
        QTest::keyClick(grid.get(), Qt::Key_Return);  // not editing: down as well
        QCOMPARE(grid->currentIndex(), Cell(0, 3));
        // Below the last row a new one opens, shown but not counted while
        // it is empty; a second Enter there stays.
        QTest::keyClick(grid.get(), Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), Cell(0, 4));
        QCOMPARE(grid->RowCount(), 4);
        QCOMPARE(grid->PendingRow(), 4);
        QTest::keyClick(grid.get(), Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), Cell(0, 4));

        grid->setCurrentIndex(Cell(0, 1));  // the new row, left empty, goes again
        QTRY_COMPARE(grid->PendingRow(), 0);
        QCOMPARE(grid->Model()->rowCount(), 3);
        QTest::keyClick(grid.get(), '8');
        QTest::keyClick(Editor(), Qt::Key_Tab);  // commits, on to y
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("8"));
        QCOMPARE(grid->currentIndex(), Cell(1, 1));
        QTest::keyClick(grid.get(), Qt::Key_Tab);  // from y to the next row's x
        QCOMPARE(grid->currentIndex(), Cell(0, 2));
        QTest::keyClick(grid.get(), Qt::Key_Backtab);
        QCOMPARE(grid->currentIndex(), Cell(1, 1));
    }
};

REGRESSION_TEST_MAIN(StringGridTest)

#include "string_grid_test.moc"
