#pragma once

#include <QTableView>
#include <QUndoStack>
#include <functional>
#include <optional>

#include "ui/data_io/cell_block.h"
#include "ui/platform/string_grid_model.h"

namespace platform {

// The grid copies and pastes blocks of cells as spreadsheets write them.
using data_io::CellBlock;
using data_io::CellRows;

// A grid of texts, two columns, one fixed header row, cells edited in place.
// Cells(column, row) addresses the header as row 0. Every keystroke in an
// open cell editor is the cell's text at once.
//
// Beyond editing, it works as people who use spreadsheets expect:
//   - a click selects a cell; typing, F2 or a double click opens its editor;
//   - Ctrl+C, Ctrl+X and Ctrl+V (and the context menu) copy, cut and paste
//     blocks of text (see cell_block.h); a paste of several cells into an
//     open editor ends the edit and pastes at that cell;
//   - Delete clears the selected cells, Ctrl+A selects all rows, Enter moves
//     one row down and Tab to the next cell (from the last column to the next
//     row; from the last cell on to the next control); Enter after a run of
//     Tabs goes to the next row in the column where the run began, as in a
//     spreadsheet (x Tab y Enter: the next x);
//   - Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redoes a finished cell edit,
//     a paste, a cut, a Delete or ClearAllCells(), each one step;
//   - the columns share the width; a text wider than its cell shows whole in
//     the cell's tooltip, "Zeile 12: …". No horizontal scrollbar appears.
class TStringGrid : public QTableView {
    Q_OBJECT
public:
    // The longest text a cell holds, the editor's limit: longer pasted
    // fields are left out, never cut.
    static constexpr int MaxCellLength = 32767;
    // A cell far longer than any column is painted from its start only, so
    // that eliding it never measures the whole text; its tooltip shows it.
    static constexpr qsizetype PaintedLength = 400;
    // Redo, by the keys of every platform: Ctrl+Shift+Z and Ctrl+Y.
    static QList<QKeySequence> RedoKeys() {
        return {QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z),
                QKeySequence(Qt::ControlModifier | Qt::Key_Y)};
    }

    TStringGrid(int rowCount, int columnWidth, int rowHeight, QWidget* parent);
    ~TStringGrid() override;
    TStringGrid(const TStringGrid&) = delete;
    TStringGrid& operator=(const TStringGrid&) = delete;

    QString Cells(int column, int row) const { return model_->Cell(column, row); }
    void SetCells(int column, int row, const QString& text) { model_->SetCell(column, row, text); }
    // The rows counted, the header included; a new row that Enter or Tab
    // opened below the last is not counted until it gets a text.
    int RowCount() const { return model_->RowCount() - (pendingRow_ ? 1 : 0); }
    // That new row, 0 without one.
    int PendingRow() const { return pendingRow_; }
    void SetRowCount(int rowCount);

    StringGridModel* Model() const { return model_; }
    QUndoStack* UndoStack() const { return undo_; }
    // The owner changed the row count from its count field: one undo step
    // from the last row before. A change that continues the one before (the
    // user still typing the count) joins its step, until EndCountStep().
    void CountChanged(int lastRowBefore, bool continuing);
    void EndCountStep() { openCountStep_ = 0; }

    // Asked to make the grid's last row this one (before a paste that
    // reaches past it, and when an undo gives back an earlier size); the
    // grid's owner decides how far and changes the row count itself.
    void SetRowsNeeded(std::function<void(int lastRow)> rowsNeeded) { rowsNeeded_ = std::move(rowsNeeded); }
    // Reads a pasted block in place of ReadCellBlock, where the owner knows
    // more of the data (number forms, headers); no block: the paste is
    // called off (the owner asked the user, who said no).
    using PasteReader = std::function<std::optional<CellBlock>(QStringView text, const data_io::Limits& limits)>;
    void SetPasteReader(PasteReader reader) { pasteReader_ = std::move(reader); }
    // The most data rows a paste may fill.
    void SetMaxRows(int rows) { maxRows_ = rows; }

    // What a paste left out, in rows below the last row, in columns right
    // of the last column, and fields longer than MaxCellLength.
    struct PasteResult {
        int rowsLeftOut = 0;
        int columnsLeftOut = 0;
        int cellsTooLong = 0;
        QString note;  // what the paste reader did, from CellBlock::note
    };
    // Pastes a block at the current cell, as one undo step; what did not fit
    // is returned and announced by Pasted(), for the owner to tell the user.
    // A paste its reader calls off changes nothing and announces nothing.
    PasteResult PasteText(const QString& text);

    QString SelectedText() const;
    void CopySelection() const;
    void CutSelection();
    void ClearSelectedCells();
    void Paste();
    // Empties every cell but the header, the rows beyond the row count
    // included, and takes every row into the fit again, as one undo step of
    // that name.
    void ClearAllCells(const QString& stepName);
    // Puts rows of texts in place of the whole table, from the first cell,
    // with the row count they need, the rows named left out of the fit and
    // every other taken in: one undo step of that name, limited as a paste
    // is.
    PasteResult ReplaceAllCells(const CellRows& rows, const QString& stepName, const QList<int>& excludedRows = {});

    // Rows left out of the fit: drawn struck through in grey, kept and
    // editable. Leaving rows out or taking them in is one undo step.
    bool Excluded(int row) const { return model_->Excluded(row); }
    void SetRowsExcluded(const QList<int>& rows, bool excluded, const QString& stepName);
    // The rows 1 … RowCount() − 1 left out, ascending.
    QList<int> ExcludedRows() const;
    // The table's edit actions, one each, shared by its context menu and the
    // window's menu: undo and redo say what they would undo ("Rückgängig:
    // Einfügen") and are disabled with nothing to undo; the shortcuts they
    // show are the grid's own keys (the owner may make undo and redo
    // window-wide).
    struct EditActions {
        QAction *undo, *redo, *cut, *copy, *paste, *clear, *selectAll;
    };
    const EditActions& Actions() const { return actions_; }
    // Actions of the owner's shown first in the context menu; nullptr is a
    // separator.
    void SetExtraActions(QList<QAction*> actions) { extraActions_ = std::move(actions); }
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // Makes the cell current and selected and scrolls it into view.
    void SelectCell(int column, int row);
    // Selects both cells of a row, makes its x current and scrolls to it.
    void SelectRow(int row);
    // The rows (1 and up) that hold a selected cell, ascending.
    QList<int> SelectedRows() const;

    // The move that Enter (down) or Tab (next cell) makes; false when there
    // is no cell to go to.
    bool MoveToNextCell(bool forward);
    bool MoveDown();
    // Tab's move: to the next (or previous) cell, or on to the next control.
    void AdvanceFocus(bool forward);
    // Called by the cell editor when a paste into it holds several cells.
    void PasteIntoEditor(QWidget* editor);

    // "Zeile 12: -1,23456789012E-05", the tooltip of a cell too narrow for
    // its text.
    static QString CellToolTip(int row, const QString& text);

signals:
    void Pasted(const platform::TStringGrid::PasteResult& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    struct Change {
        int column, row;
        QString before, after;
    };
    struct ExclusionChange {
        int row;
        bool before, after;
    };
    class ChangeCommand;
    void AskForLastRow(int lastRow);
    class CountCommand;
    int openCountStep_ = 0;  // the serial of the count step still open, 0 for none
    int countSteps_ = 0;
    // Applies changes as one undo step, with the row count before and after.
    void PushChanges(const QString& name, std::vector<Change> changes, int lastRowBefore,
                     std::vector<ExclusionChange> exclusions = {});
    void ApplyCells(const std::vector<Change>& changes, bool forward);
    void ApplyExclusions(const std::vector<ExclusionChange>& changes, bool forward);
    // Every stored row taken in, but those listed.
    std::vector<ExclusionChange> ExclusionsTo(const QList<int>& excludedRows) const;
    // Empties the selected cells as one undo step of that name.
    void EmptySelectedCells(const QString& stepName);
    QModelIndexList SelectedCells() const;
    void FitColumns();
    void CreateEditActions();

    StringGridModel* model_;
    QUndoStack* undo_;
    std::function<void(int)> rowsNeeded_;
    PasteReader pasteReader_;
    int maxRows_ = 1 << 30;
    int columnWidth_;
    QList<QAction*> extraActions_;
    EditActions actions_;
    // The cell where the current run of Tabs began (invalid: no run), and
    // whether the current cell is being moved by a Tab.
    QPersistentModelIndex tabRunStart_;
    bool tabbing_ = false;
    // A row opened below the last by Enter or Tab, shown but not counted
    // until its first text; it goes again when left empty.
    int pendingRow_ = 0;
    bool OpenPendingRow();
    void DropPendingRow();
    // The new row's x below the last row counted, where from is in that
    // row and the new row could be opened; none otherwise.
    QModelIndex NewRowBelow(const QModelIndex& from);
};

}  // namespace platform
