#pragma once

#include <QTableView>
#include <functional>

#include "ui/platform/cell_block.h"
#include "ui/platform/string_grid_model.h"

namespace platform {

// A grid of texts, two columns, one fixed header row, cells edited in place.
// Cells(column, row) addresses the header as row 0. Every keystroke in an
// open cell editor is the cell's text at once.
//
// Beyond editing, it works as people who use spreadsheets expect: Ctrl+C,
// Ctrl+X and Ctrl+V (and the context menu) copy, cut and paste blocks of
// tab-separated text, Delete clears the selected cells, Ctrl+A selects all
// rows, Enter moves one row down and Tab to the next cell (from the last
// column to the next row; from the last cell on to the next control).
class TStringGrid : public QTableView {
    Q_OBJECT
public:
    TStringGrid(int rowCount, int columnWidth, int rowHeight, QWidget* parent);
    TStringGrid(const TStringGrid&) = delete;
    TStringGrid& operator=(const TStringGrid&) = delete;

    QString Cells(int column, int row) const { return model_->Cell(column, row); }
    void SetCells(int column, int row, const QString& text) { model_->SetCell(column, row, text); }
    int RowCount() const { return model_->RowCount(); }
    void SetRowCount(int rowCount) { model_->SetRowCount(rowCount); }

    StringGridModel* Model() const { return model_; }

    // Asked, before a paste, to make the grid reach this row if it can; the
    // grid's owner decides how far (and changes the row count itself).
    void SetRowsNeeded(std::function<void(int lastRow)> rowsNeeded) { rowsNeeded_ = std::move(rowsNeeded); }

    // What a paste left out, in rows below the last row and in columns right
    // of the last column.
    struct PasteResult {
        int rowsLeftOut = 0;
        int columnsLeftOut = 0;
    };
    // Pastes a block at the current cell; what did not fit is returned and
    // announced by Pasted(), for the owner to tell the user.
    PasteResult PasteText(const QString& text);

    QString SelectedText() const;
    void CopySelection() const;
    void CutSelection();
    void ClearSelectedCells();
    void Paste();

    // The move that Enter (down) or Tab (next cell) makes; false when there
    // is no cell to go to.
    bool MoveToNextCell(bool forward);
    bool MoveDown();
    // Tab's move: to the next (or previous) cell, or on to the next control.
    void AdvanceFocus(bool forward);

signals:
    void Pasted(const platform::TStringGrid::PasteResult& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QModelIndexList SelectedCells() const;

    StringGridModel* model_;
    std::function<void(int)> rowsNeeded_;
};

}  // namespace platform
