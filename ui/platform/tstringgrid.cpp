/*
 * Runs a two-column table of texts whose edits go through one undo stack. An open cell editor
 * writes each typed change straight into the model; when it closes, closeEditor() turns the whole
 * edit into one undo step. Pastes, cuts, deletions and replacements instead collect before and
 * after texts and hand them to PushChanges(), and the pushed command writes them. Row counts
 * belong to the grid's owner: the grid asks for a last row through rowsNeeded_, then reads
 * RowCount() to see what it got. Model indexes count data rows from 0, while Cells() and the
 * change records count from 1 with the header as row 0, hence the many "+ 1" and "- 1".
 */
#include "ui/platform/tstringgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <utility>


namespace platform {

// The in-place editor of one cell: the cell it edits and the text the cell
// had when editing began, for Escape and for the undo step its close makes.
class CellEditor : public QLineEdit {
public:
    // The column counts from 0 and the row from 1, as Cells() takes them; originalText must be
    // read before the first keystroke reaches the model.
    CellEditor(QWidget* parent, int column, int row, const QString& originalText)
        : QLineEdit(parent), column_(column), row_(row), originalText_(originalText) {}

    int Column() const { return column_; }
    int Row() const { return row_; }
    const QString& OriginalText() const { return originalText_; }
    // Whether its close is still to be made an undo step: the first close
    // is, a second adds nothing.
    bool TakeOpenEdit() { return std::exchange(open_, false); }

private:
    int column_, row_;
    QString originalText_;
    bool open_ = true;
};

namespace {

// The in-place editor writes every change into the model as it is typed.
// Escape puts back the text the cell had when editing began; Enter and Tab
// end the editing and make the grid's move.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The edited cell's text is taken here as the original, since from the first keystroke on the
    // model holds the new one.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new CellEditor(parent, index.column(), index.row() + 1, index.data(Qt::EditRole).toString());
        editor->setFrame(false);
        editor->setMaxLength(TStringGrid::MaxCellLength);
        QAbstractItemModel* model = const_cast<QAbstractItemModel*>(index.model());
        // A persistent index follows its cell when rows come or go and turns invalid when its row
        // is removed, so a late keystroke cannot land in another cell.
        const QPersistentModelIndex cell(index);
        // textEdited comes from the user's editing but not from setText(), so loading a text into
        // the editor does not write it back to the model.
        connect(editor, &QLineEdit::textEdited, editor, [model, cell](const QString& text) {
            if (cell.isValid()) model->setData(cell, text, Qt::EditRole);
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text) line->setText(text);  // keeps cursor and undo while typing
    }

    // For typed text this repeats what the model holds already. It matters after Escape, where
    // setText() emitted no textEdited and only this commit brings the original text back into the
    // cell.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

protected:
    // Sees the editor's key presses before the editor does; returning true keeps a key from it.
    // Keys not handled here go to the base class, so ordinary typing and editing work as usual.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* line = qobject_cast<QLineEdit*>(object);
        if (!line || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->matches(QKeySequence::Paste)) {
            const QString text = QApplication::clipboard()->text();
            // A tab or line break marks more than one cell, such as "3\t4", which a single line
            // cannot hold. A plain "3" falls through and is pasted into the editor at its cursor.
            if (text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r')) {
                grid_->PasteIntoEditor(line);
                return true;
            }
        }
        const int key = keyEvent->key();
        switch (key) {
            case Qt::Key_Escape:
                // The original text must be in the line before Finish() commits it. closeEditor()
                // then finds before and after equal, and no undo step is made.
                if (auto* cell = dynamic_cast<CellEditor*>(line)) line->setText(cell->OriginalText());
                Finish(line);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // The edit is closed before the move: closing counts a pending row that got a
                // text, and only then can MoveDown() open another one below it.
                Finish(line);
                grid_->MoveDown();
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                Finish(line);
                grid_->AdvanceFocus(key == Qt::Key_Tab);
                return true;
            default:
                return QStyledItemDelegate::eventFilter(object, event);
        }
    }

    // A cell far longer than any column is painted from its start only, so
    // that eliding it never measures the whole text.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class fills the option from the model first; only this copy for painting is
        // shortened, and the cell keeps its whole text.
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.size() > TStringGrid::PaintedLength) option->text.truncate(TStringGrid::PaintedLength);
        if (index.data(StringGridModel::ExcludedRole).toBool()) option->font.setStrikeOut(true);
    }

private:
    // Commits first, so that the model holds the final text when closeEditor() reads it for the
    // undo step. NoHint keeps the view from moving on by itself, as the caller makes the grid's
    // own move.
    void Finish(QLineEdit* line) {
        emit commitData(line);
        emit closeEditor(line, QAbstractItemDelegate::NoHint);
    }

    TStringGrid* grid_;
};

}  // namespace

// The header takes model and undo stack as children of the grid, so neither is deleted by hand.
// Row height and column width are fixed sizes here; later only FitColumns() changes the widths.
TStringGrid::TStringGrid(int rowCount, int columnWidth, int rowHeight, QWidget* parent)
    : QTableView(parent),
      model_(new StringGridModel(rowCount, this)),
      undo_(new QUndoStack(this)),
      columnWidth_(columnWidth) {
    // QUndoStack accepts a limit only while it is empty, so this comes before anything can be
    // pushed. Beyond 500 steps the oldest are dropped.
    undo_->setUndoLimit(500);
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click only selects, so that a following paste goes into the grid.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    // FitColumns() divides the visible width between the columns, so there is nothing to scroll to
    // sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(columnWidth);
    horizontalHeader()->setMinimumSectionSize(columnWidth / 4);  // narrower beside the scrollbar
    horizontalHeader()->setFixedHeight(rowHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTabKeyNavigation(false);  // Tab is handled in focusNextPrevChild()
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    CreateEditActions();
}

// The undo stack clears itself as it goes, after this grid is gone: its
// signals must find no grid to update.
TStringGrid::~TStringGrid() { undo_->disconnect(this); }

// Builds the actions once and keeps their texts and enabled state in step with the undo stack and
// the clipboard. It needs undo_ to exist, as it connects to it and reads it at once.
void TStringGrid::CreateEditActions() {
    const auto make = [this](const QString& text, QKeySequence::StandardKey key, auto run) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        // Shown in the menus; the keys are the grid's (keyPressEvent), and an
        // action on no widget takes none of them from a text field.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    actions_.undo = make(QStringLiteral("&Rückgängig"), QKeySequence::Undo, [this] { undo_->undo(); });
    actions_.redo = make(QStringLiteral("&Wiederherstellen"), QKeySequence::Redo, [this] { undo_->redo(); });
    actions_.cut = make(QStringLiteral("Aus&schneiden"), QKeySequence::Cut, [this] { CutSelection(); });
    actions_.copy = make(QStringLiteral("&Kopieren"), QKeySequence::Copy, [this] { CopySelection(); });
    actions_.paste = make(QStringLiteral("&Einfügen"), QKeySequence::Paste, [this] { Paste(); });
    actions_.clear = make(QStringLiteral("&Löschen"), QKeySequence::Delete, [this] { ClearSelectedCells(); });
    actions_.selectAll = make(QStringLiteral("&Alles auswählen"), QKeySequence::SelectAll, [this] { selectAll(); });
    // With a step to name, the text becomes for example "&Rückgängig: Einfügen"; with none, the
    // bare verb stands and the action is disabled.
    const auto describe = [](QAction* action, const QString& verb, bool can, const QString& step) {
        action->setEnabled(can);
        action->setText(can && !step.isEmpty() ? verb + QStringLiteral(": ") + step : verb);
    };
    const auto follow = [this, describe] {
        describe(actions_.undo, QStringLiteral("&Rückgängig"), undo_->canUndo(), undo_->undoText());
        describe(actions_.redo, QStringLiteral("&Wiederherstellen"), undo_->canRedo(), undo_->redoText());
    };
    connect(undo_, &QUndoStack::indexChanged, this, follow);
    // indexChanged reports later changes only, so the first state is set by a direct call; the
    // same holds for the clipboard and pasteable() below.
    follow();
    const auto pasteable = [this] { actions_.paste->setEnabled(!QApplication::clipboard()->text().isEmpty()); };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, pasteable);
    pasteable();
}

// With nothing selected the current cell stands in, so copy, cut and delete still have a cell to
// work on. The list is empty only when there is no current cell either.
QModelIndexList TStringGrid::SelectedCells() const {
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid()) cells.append(currentIndex());
    return cells;
}

// Takes the smallest rectangle around the selected cells, because the selection model promises no
// order for its indexes. Rows 2 to 4 selected in both columns give three lines of two texts; empty
// cells keep their place in the block.
QString TStringGrid::SelectedText() const {
    const QModelIndexList cells = SelectedCells();
    if (cells.isEmpty()) return QString();
    int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    CellRows block;
    for (int row = top; row <= bottom; ++row) {
        QStringList texts;
        for (int column = left; column <= right; ++column) texts.append(Cells(column, row + 1));
        block.append(texts);
    }
    return data_io::FormatCellBlock(block);
}

void TStringGrid::CopySelection() const { QApplication::clipboard()->setText(SelectedText()); }

// The texts must reach the clipboard before the cells are emptied.
void TStringGrid::CutSelection() {
    CopySelection();
    EmptySelectedCells(QStringLiteral("Ausschneiden"));
}

void TStringGrid::ClearSelectedCells() { EmptySelectedCells(QStringLiteral("Löschen")); }

// Cells that are empty already are dropped by PushChanges(), so emptying an empty selection leaves
// no undo step. The present last row is passed as the one before, which makes this a change of
// texts alone.
void TStringGrid::EmptySelectedCells(const QString& stepName) {
    std::vector<Change> changes;
    for (const QModelIndex& cell : SelectedCells())
        changes.push_back({cell.column(), cell.row() + 1, Cells(cell.column(), cell.row() + 1), QString()});
    PushChanges(stepName, std::move(changes), RowCount() - 1);
}

void TStringGrid::ClearAllCells(const QString& stepName) {
    std::vector<Change> changes;
    // Runs over the rows the model stores, not those counted, so texts kept beyond the row count
    // are emptied too and come back with an undo.
    for (int row = 1; row < model_->StoredRowCount(); ++row)
        for (int column = 0; column < StringGridModel::Columns; ++column)
            changes.push_back({column, row, Cells(column, row), QString()});
    PushChanges(stepName, std::move(changes), RowCount() - 1, ExclusionsTo({}));
}

// Gives a record for each row from 1 on, changed or not; PushChanges() drops those that stay as
// they are.
std::vector<TStringGrid::ExclusionChange> TStringGrid::ExclusionsTo(const QList<int>& excludedRows) const {
    std::vector<ExclusionChange> changes;
    // excludedRows must be ascending, as its last entry is taken for the largest. With 11 stored
    // rows and {3, 15} the bound is 16, so rows 1 to 15 are covered and row 15 is reached though
    // not yet stored.
    const int stored = std::max(model_->StoredRowCount(), excludedRows.isEmpty() ? 0 : excludedRows.back() + 1);
    for (int row = 1; row < stored; ++row) changes.push_back({row, Excluded(row), excludedRows.contains(row)});
    return changes;
}

// Rows that are in the wanted state already are filtered out in PushChanges(), so repeating the
// call makes no second step.
void TStringGrid::SetRowsExcluded(const QList<int>& rows, bool excluded, const QString& stepName) {
    std::vector<ExclusionChange> changes;
    for (int row : rows) changes.push_back({row, Excluded(row), excluded});
    PushChanges(stepName, {}, RowCount() - 1, std::move(changes));
}

QList<int> TStringGrid::ExcludedRows() const {
    QList<int> rows;
    for (int row = 1; row < RowCount(); ++row)
        if (Excluded(row)) rows << row;
    return rows;
}

// Compares the whole table with the new one cell by cell and pushes the difference as one step.
// Rows past the new ones are emptied, up to the last one stored, so nothing of the old table
// remains below.
TStringGrid::PasteResult TStringGrid::ReplaceAllCells(const CellRows& rows, const QString& stepName,
                                                      const QList<int>& excludedRows) {
    PasteResult result;
    const int lastRowBefore = RowCount() - 1;
    // With maxRows_ at 100, a table of 120 rows keeps 100 and reports 20 left out.
    const int kept = std::min(static_cast<int>(rows.size()), maxRows_);
    result.rowsLeftOut = static_cast<int>(rows.size()) - kept;
    // The owner must change the count before PushChanges(), because the command takes the count it
    // finds as the one after. lastRowBefore is read above for the same reason.
    if (rowsNeeded_) rowsNeeded_(kept);
    std::vector<Change> changes;
    const int stored = std::max(model_->StoredRowCount(), kept + 1);
    for (int row = 1; row < stored; ++row) {
        const QStringList* fields = row <= kept ? &rows[row - 1] : nullptr;
        // The widest row decides: with two columns, a row of 5 fields gives 3 left out. Narrower
        // rows give a negative number, which the maximum ignores.
        if (fields) result.columnsLeftOut = std::max(result.columnsLeftOut, int(fields->size()) - StringGridModel::Columns);
        for (int column = 0; column < StringGridModel::Columns; ++column) {
            QString text = fields && column < fields->size() ? (*fields)[column] : QString();
            // A field too long leaves its cell empty here, since the old text belongs to the table
            // being replaced; PasteText() leaves the old text standing instead.
            if (text.size() > MaxCellLength) {
                ++result.cellsTooLong;
                text.clear();
            }
            changes.push_back({column, row, Cells(column, row), text});
        }
    }
    PushChanges(stepName, std::move(changes), lastRowBefore, ExclusionsTo(excludedRows));
    return result;
}

// Row 0, the header, has no index in the model and so cannot be selected. The current cell is set
// before the selection, so that the selection left at the end is exactly this cell.
void TStringGrid::SelectCell(int column, int row) {
    const QModelIndex cell = model_->index(row - 1, column);
    if (!cell.isValid()) return;
    setCurrentIndex(cell);
    selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
    setFocus();
}

void TStringGrid::SelectRow(int row) {
    const QModelIndex first = model_->index(row - 1, 0), last = model_->index(row - 1, StringGridModel::Columns - 1);
    if (!first.isValid()) return;
    setCurrentIndex(first);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    scrollTo(first);
}

// Reads the selection alone, without falling back on the current cell as SelectedCells() does. Two
// selected cells of one row give it twice, and unique() removes only neighbours, hence the sort:
// 3, 2, 3, 2 becomes 2, 3.
QList<int> TStringGrid::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& cell : selectionModel()->selectedIndexes()) rows << cell.row() + 1;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TStringGrid::Paste() { PasteText(QApplication::clipboard()->text()); }

// Closing the editor first makes the typed text an undo step of its own, separate from the paste
// that follows at the same current cell.
void TStringGrid::PasteIntoEditor(QWidget* editor) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    Paste();
}

// Reads the text into a block, asks the owner for rows where the block reaches past the last one,
// and records only the fields that have a cell. The result adds up what the reader left out and
// what found no row here.
TStringGrid::PasteResult TStringGrid::PasteText(const QString& text) {
    PasteResult result;
    const QModelIndex start = currentIndex().isValid() ? currentIndex() : model_->index(0, 0);
    const int firstRow = start.row() + 1, firstColumn = start.column();
    data_io::Limits limits;
    // The limits count from the start cell. With maxRows_ at 10 and a start in row 9, 10 - 9 + 1 =
    // 2 rows fit; from the second column only one column does.
    limits.maxRows = std::max(0, maxRows_ - firstRow + 1);
    limits.maxColumns = StringGridModel::Columns - firstColumn;
    limits.maxLength = MaxCellLength;
    const std::optional<CellBlock> read = pasteReader_ ? pasteReader_(text, limits) : data_io::ReadCellBlock(text, limits);
    // No block means the paste was called off: no row is asked for, no step pushed and Pasted()
    // not emitted.
    if (!read) return result;
    const CellBlock& block = *read;
    result.note = block.note;
    result.rowsLeftOut = block.rowsLeftOut;
    result.columnsLeftOut = block.columnsLeftOut;
    result.cellsTooLong = block.fieldsTooLong;

    const int lastRowBefore = RowCount() - 1;
    const int lastRow = firstRow + static_cast<int>(block.rows.size()) - 1;
    // A pending row is not counted, so a paste starting in it lies past the last row and asks for
    // it even with a single line.
    if (!block.rows.isEmpty() && lastRow > lastRowBefore && rowsNeeded_) rowsNeeded_(lastRow);
    // The owner may grant fewer rows than asked. Five rows from row 9 reach to 13; if the grid
    // then ends at row 12, min(13, 12) - 9 + 1 = 4 are usable and one more is reported as left
    // out. The outer maximum covers a start row that was not granted at all.
    const int usableRows = std::max(0, std::min(lastRow, RowCount() - 1) - firstRow + 1);
    result.rowsLeftOut += static_cast<int>(block.rows.size()) - usableRows;

    std::vector<Change> changes;
    for (int r = 0; r < usableRows; ++r) {
        const QStringList& fields = block.rows[r];
        for (int c = 0; c < fields.size(); ++c) {
            // The cell under a field too long keeps its text; the field is already counted in
            // cellsTooLong.
            if (block.tooLong.contains({r, c})) continue;
            changes.push_back({firstColumn + c, firstRow + r, Cells(firstColumn + c, firstRow + r), fields[c]});
        }
    }
    PushChanges(QStringLiteral("Einfügen"), std::move(changes), lastRowBefore);
    emit Pasted(result);
    return result;
}

// One step of the undo stack: cell texts before and after, and the last row
// the grid had before and after.
class TStringGrid::ChangeCommand : public QUndoCommand {
public:
    // The last row after is read from the grid here, so the command must be made once the row
    // count has its new value.
    ChangeCommand(TStringGrid* grid, const QString& name, std::vector<Change> changes, int lastRowBefore,
                  std::vector<ExclusionChange> exclusions)
        : QUndoCommand(name),
          grid_(grid),
          changes_(std::move(changes)),
          exclusions_(std::move(exclusions)),
          lastRowBefore_(lastRowBefore),
          lastRowAfter_(grid->RowCount() - 1) {}

    // QUndoStack::push() calls this at once, which is what writes a paste or a deletion into the
    // cells. For a finished edit the same texts are written again, and a count already right is
    // not asked for.
    void redo() override {
        grid_->AskForLastRow(lastRowAfter_);
        grid_->ApplyCells(changes_, true);
        grid_->ApplyExclusions(exclusions_, true);
    }
    // Runs the steps of redo() in reverse order, so the texts go back before the owner is asked
    // for the earlier size.
    void undo() override {
        grid_->ApplyExclusions(exclusions_, false);
        grid_->ApplyCells(changes_, false);
        grid_->AskForLastRow(lastRowBefore_);
    }

private:

    TStringGrid* grid_;
    std::vector<Change> changes_;
    std::vector<ExclusionChange> exclusions_;
    int lastRowBefore_, lastRowAfter_;
};

// A change of the row count alone. Its serial tells the open step from a
// later command at the same address.
class TStringGrid::CountCommand : public QUndoCommand {
public:
    static constexpr int Id = 0x436f;  // merges only with its own kind
    CountCommand(TStringGrid* grid, int lastRowBefore, int serial)
        : QUndoCommand(QStringLiteral("Anzahl der Wertepaare")),
          grid_(grid),
          lastRowBefore_(lastRowBefore),
          lastRowAfter_(grid->RowCount() - 1),
          serial_(serial) {}

    int id() const override { return Id; }
    // The stack calls this on its top command after the new one's redo(), and only when both ids
    // match, so the cast holds. Typing 25 over 10 gives 10 to 2 and 2 to 25, merged into 10 to 25;
    // undo then returns to 10. A false answer keeps the new command as a separate step.
    bool mergeWith(const QUndoCommand* other) override {
        if (grid_->openCountStep_ != serial_) return false;
        lastRowAfter_ = static_cast<const CountCommand*>(other)->lastRowAfter_;
        setObsolete(lastRowAfter_ == lastRowBefore_);  // typed back to where it was
        return true;
    }
    void redo() override { grid_->AskForLastRow(lastRowAfter_); }
    void undo() override {
        grid_->openCountStep_ = 0;  // an undone step takes no more typing
        grid_->AskForLastRow(lastRowBefore_);
    }

private:
    TStringGrid* grid_;
    int lastRowBefore_, lastRowAfter_, serial_;
};

// Called after the count has changed. A change that does not continue another closes the open step
// first, so it stands alone; the first continuing change opens a step, and later ones merge into
// it while its serial stays in openCountStep_.
void TStringGrid::CountChanged(int lastRowBefore, bool continuing) {
    if (lastRowBefore == RowCount() - 1) return;
    if (!continuing) openCountStep_ = 0;
    // Serials start at 1, so an openCountStep_ of 0 matches no command and prevents merging.
    const int serial = ++countSteps_;
    undo_->push(new CountCommand(this, lastRowBefore, serial));
    // Merged into the open step, or the first of a new one.
    if (!openCountStep_ && continuing) openCountStep_ = serial;
}

// An undo or redo gives back a size: the owner is asked for it.
void TStringGrid::AskForLastRow(int lastRow) {
    // Skipping a count that is already right keeps the owner from being asked again when a push
    // runs redo() on a change just made.
    if (RowCount() - 1 != lastRow && rowsNeeded_) rowsNeeded_(lastRow);
}

// Every step of cells or exclusions passes here. The lists may name unchanged cells, which are
// removed first.
void TStringGrid::PushChanges(const QString& name, std::vector<Change> changes, int lastRowBefore,
                              std::vector<ExclusionChange> exclusions) {
    std::erase_if(changes, [](const Change& change) { return change.before == change.after; });
    std::erase_if(exclusions, [](const ExclusionChange& change) { return change.before == change.after; });
    // A changed row count is worth a step even with no text changed, for example when blank rows
    // were pasted past the end.
    if (changes.empty() && exclusions.empty() && lastRowBefore == RowCount() - 1) return;
    undo_->push(new ChangeCommand(this, name, std::move(changes), lastRowBefore, std::move(exclusions)));
}

void TStringGrid::ApplyCells(const std::vector<Change>& changes, bool forward) {
    for (const Change& change : changes) SetCells(change.column, change.row, forward ? change.after : change.before);
}

void TStringGrid::ApplyExclusions(const std::vector<ExclusionChange>& changes, bool forward) {
    std::vector<std::pair<int, bool>> rows;
    rows.reserve(changes.size());
    for (const ExclusionChange& change : changes) rows.emplace_back(change.row, forward ? change.after : change.before);
    // Passes the rows to the model in a single call, each with the state it takes in the chosen
    // direction.
    model_->SetExcluded(rows);
}

// A finished edit is one undo step; the editor wrote its text already. In
// the new row below the last it also counts that row: the count and the
// text are one step to undo.
void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Another kind of widget, or a second close of the same editor, skips the undo step and only
    // gets the base class's handling.
    if (auto* cell = dynamic_cast<CellEditor*>(editor); cell && cell->TakeOpenEdit()) {
        const int row = cell->Row(), column = cell->Column();
        // Read while the pending row is still uncounted. With 10 data rows and a text in pending
        // row 11, the step goes from last row 10 to 11, and its undo asks the owner for 10 again.
        const int lastRowBefore = RowCount() - 1;
        if (row == pendingRow_ && !Cells(column, row).isEmpty()) {
            // Cleared before the owner is asked, so that RowCount() already includes the row when
            // the owner looks at it.
            pendingRow_ = 0;
            if (rowsNeeded_) rowsNeeded_(row);
        }
        PushChanges(QStringLiteral("Bearbeiten"), {{column, row, cell->OriginalText(), Cells(column, row)}},
                    lastRowBefore);
    }
    QTableView::closeEditor(editor, hint);
}

void TStringGrid::SetRowCount(int rowCount) {
    pendingRow_ = 0;  // a count set from outside takes the rows as it says
    model_->SetRowCount(rowCount);
    // The new count can bring or remove the vertical scrollbar and with it change the width to
    // share.
    FitColumns();
}

// Both columns 64 pixels wide, or, where the vertical scrollbar takes its
// part, sharing what is left of the width.
void TStringGrid::FitColumns() {
    // The viewport is narrower than the frame's inside exactly when the
    // vertical scrollbar takes its part.
    const bool scrolling = viewport()->width() < contentsRect().width();
    const int shared = viewport()->width();
    const int first = scrolling ? shared / 2 : columnWidth_;
    // The second column takes the rest, so an odd width leaves no gap: 101 pixels become 50 and
    // 51.
    const int second = scrolling ? shared - shared / 2 : columnWidth_;
    // Setting a width can lead back here through updateGeometries(); leaving equal widths alone
    // lets that come to rest.
    if (columnWidth(0) != first) setColumnWidth(0, first);
    if (columnWidth(1) != second) setColumnWidth(1, second);
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    // The base class lays out the viewport first, as FitColumns() reads its width.
    QTableView::resizeEvent(event);
    FitColumns();
}

void TStringGrid::updateGeometries() {
    QTableView::updateGeometries();
    FitColumns();
}

// A text wider than its cell shows whole in the cell's tooltip.
bool TStringGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {  // the vertical scrollbar came or went
        const bool handled = QTableView::viewportEvent(event);
        FitColumns();
        return handled;
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex cell = indexAt(help->pos());
        const QString text = cell.isValid() ? Cells(cell.column(), cell.row() + 1) : QString();
        constexpr int padding = 8;  // the cell's text margins
        // In a column of 64 pixels a text of 60 needs 68 with its margins and gets a tooltip,
        // while one of 50 does not. The length is tested first, so a very long text is not
        // measured.
        if (!text.isEmpty() && (text.size() > PaintedLength || fontMetrics().horizontalAdvance(text) + padding > columnWidth(cell.column())))
            QToolTip::showText(help->globalPos(), CellToolTip(cell.row() + 1, text), viewport(), visualRect(cell));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

// The text is put in last, so a "%1" inside it is shown as it stands and not taken for a place to
// fill.
QString TStringGrid::CellToolTip(int row, const QString& text) { return QStringLiteral("Zeile %1: %2").arg(row).arg(text); }

// Below the last row counted, a new one opens for the next pair, as a
// spreadsheet grows: typing goes on there and never into the pair above.
bool TStringGrid::OpenPendingRow() {
    // One pending row at a time, and none past maxRows_. With 10 data rows the model grows from 11
    // rows to 12 and pendingRow_ becomes 11, while RowCount() stays 11.
    if (pendingRow_ || RowCount() - 1 >= maxRows_) return false;
    // Goes to the model directly, as the grid's own SetRowCount() would clear pendingRow_ and
    // count the row.
    model_->SetRowCount(model_->RowCount() + 1);
    pendingRow_ = model_->RowCount() - 1;
    return true;
}

QModelIndex TStringGrid::NewRowBelow(const QModelIndex& from) {
    // The order of the tests matters: OpenPendingRow() changes the model, so it runs only once
    // from is known to lie in the last counted row.
    if (!from.isValid() || from.row() + 1 != RowCount() - 1 || !OpenPendingRow()) return {};
    return model_->index(pendingRow_ - 1, 0);
}

void TStringGrid::DropPendingRow() {
    if (!pendingRow_ || !Cells(0, pendingRow_).isEmpty() || !Cells(1, pendingRow_).isEmpty()) return;
    // The pending row is the model's last, so its number equals the row count without it: dropping
    // row 11 leaves rows 0 to 10, which are 11.
    const int row = pendingRow_;
    pendingRow_ = 0;
    model_->SetRowCount(row);
}

bool TStringGrid::MoveDown() {
    // After a run of Tabs: the row below the one where the run began, in
    // its column; below the last row, the new row's x.
    const QModelIndex from = tabRunStart_.isValid() ? QModelIndex(tabRunStart_) : currentIndex();
    // Without a current cell the move goes to the first cell; the maximum turns the invalid column
    // -1 into 0.
    QModelIndex below = model_->index(from.isValid() ? from.row() + 1 : 0, std::max(from.column(), 0));
    tabRunStart_ = QPersistentModelIndex();
    if (!below.isValid()) below = NewRowBelow(from);
    if (!below.isValid()) return false;
    setCurrentIndex(below);
    return true;
}

bool TStringGrid::MoveToNextCell(bool forward) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return false;
    // Numbers the cells row by row, so a step of 1 wraps at the row's end: from model row 4,
    // column 1, position 4 * 2 + 1 + 1 = 10 is row 5, column 0.
    const int position = current.row() * StringGridModel::Columns + current.column() + (forward ? 1 : -1);
    QModelIndex target = model_->index(position / StringGridModel::Columns, position % StringGridModel::Columns);
    // Tab from the last y opens the new row, as Enter does.
    if (forward && !target.isValid()) target = NewRowBelow(current);
    // Backward from the first cell the position is -1. False tells the caller that the focus may
    // leave the grid.
    if (position < 0 || !target.isValid()) return false;
    if (!forward) {
        tabRunStart_ = QPersistentModelIndex();
        setCurrentIndex(target);
        return true;
    }
    // Only the first Tab of a run sets the start. tabbing_ is up during the move so that
    // currentChanged() does not end the run.
    if (!tabRunStart_.isValid()) tabRunStart_ = current;
    tabbing_ = true;
    setCurrentIndex(target);
    tabbing_ = false;
    return true;
}

// Any move but a Tab's ends a run of Tabs.
void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (!tabbing_) tabRunStart_ = QPersistentModelIndex();
    QTableView::currentChanged(current, previous);
    // A new row left empty goes again, once the move is done.
    if (pendingRow_ && current.row() + 1 != pendingRow_)
        QMetaObject::invokeMethod(this, [this] {
            // Runs later from the event loop, so both conditions are tested again: by then the row
            // may have been counted or the current cell may be back in it.
            if (pendingRow_ && currentIndex().row() + 1 != pendingRow_) DropPendingRow();
        }, Qt::QueuedConnection);
}

void TStringGrid::AdvanceFocus(bool forward) {
    // Calls the base class directly, since the grid's own focusNextPrevChild() would try the move
    // between cells a second time.
    if (!MoveToNextCell(forward)) QTableView::focusNextPrevChild(forward);
}

bool TStringGrid::focusNextPrevChild(bool next) {
    // Without focus on the grid itself, as when an open editor has it, no cell move is tried here;
    // the delegate handles Tab there.
    if (hasFocus() && MoveToNextCell(next)) return true;
    return QTableView::focusNextPrevChild(next);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // While an editor is open these keys belong to its text, so the shortcuts of the grid apply
    // only outside editing.
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy)) return CopySelection();
        if (event->matches(QKeySequence::Cut)) return CutSelection();
        if (event->matches(QKeySequence::Paste)) return Paste();
        if (event->matches(QKeySequence::Undo)) return undo_->undo();
        if (event->matches(QKeySequence::Redo) || RedoKeys().contains(QKeySequence(event->keyCombination())))
            return undo_->redo();
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) return ClearSelectedCells();
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
            // The key is used up even when there is no row to go to, so Enter at the end does not
            // reach the base class.
            MoveDown();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
    // The menu lives only for this call. The actions are owned elsewhere and merely shown in it,
    // so they outlast it and keep their state.
    QMenu menu(this);
    if (!extraActions_.isEmpty()) {
        for (QAction* action : extraActions_) {
            if (action)
                menu.addAction(action);
            else
                menu.addSeparator();
        }
        menu.addSeparator();
    }
    menu.addActions({actions_.undo, actions_.redo});
    menu.addSeparator();
    menu.addActions({actions_.cut, actions_.copy, actions_.paste, actions_.clear});
    menu.addSeparator();
    menu.addAction(actions_.selectAll);
    menu.exec(event->globalPos());
}

}  // namespace platform
