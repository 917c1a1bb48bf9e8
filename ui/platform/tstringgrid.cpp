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
#include <QStyledItemDelegate>
#include <algorithm>


namespace platform {

namespace {

// The in-place editor writes every change into the model as it is typed.
// Escape puts back the text the cell had when editing began; Enter and Tab
// end the editing and make the grid's move.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setProperty("originalText", index.data(Qt::EditRole));
        QAbstractItemModel* model = const_cast<QAbstractItemModel*>(index.model());
        const QPersistentModelIndex cell(index);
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

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* line = qobject_cast<QLineEdit*>(object);
        if (!line || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
            case Qt::Key_Escape:
                line->setText(line->property("originalText").toString());
                Finish(line);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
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

private:
    void Finish(QLineEdit* line) {
        emit commitData(line);
        emit closeEditor(line, QAbstractItemDelegate::NoHint);
    }

    TStringGrid* grid_;
};

}  // namespace

TStringGrid::TStringGrid(int rowCount, int columnWidth, int rowHeight, QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(rowCount, this)) {
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(columnWidth);
    horizontalHeader()->setMinimumSectionSize(columnWidth);
    horizontalHeader()->setFixedHeight(rowHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTabKeyNavigation(false);  // Tab is handled in focusNextPrevChild()
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

QModelIndexList TStringGrid::SelectedCells() const {
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid()) cells.append(currentIndex());
    return cells;
}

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
    CellBlock block;
    for (int row = top; row <= bottom; ++row) {
        QStringList texts;
        for (int column = left; column <= right; ++column) texts.append(Cells(column, row + 1));
        block.append(texts);
    }
    return FormatCellBlock(block);
}

void TStringGrid::CopySelection() const { QApplication::clipboard()->setText(SelectedText()); }

void TStringGrid::CutSelection() {
    CopySelection();
    ClearSelectedCells();
}

void TStringGrid::ClearSelectedCells() {
    for (const QModelIndex& cell : SelectedCells()) SetCells(cell.column(), cell.row() + 1, QString());
}

void TStringGrid::Paste() { PasteText(QApplication::clipboard()->text()); }

TStringGrid::PasteResult TStringGrid::PasteText(const QString& text) {
    PasteResult result;
    const CellBlock block = ParseCellBlock(text);
    if (block.isEmpty()) return result;
    const QModelIndex start = currentIndex().isValid() ? currentIndex() : model_->index(0, 0);
    const int firstRow = start.row() + 1, firstColumn = start.column();
    const int lastRow = firstRow + static_cast<int>(block.size()) - 1;
    if (lastRow > RowCount() - 1 && rowsNeeded_) rowsNeeded_(lastRow);

    const int usableRows = std::max(0, std::min(lastRow, RowCount() - 1) - firstRow + 1);
    result.rowsLeftOut = static_cast<int>(block.size()) - usableRows;
    int widest = 0;
    for (int r = 0; r < usableRows; ++r) {
        const QStringList& texts = block[r];
        widest = std::max(widest, static_cast<int>(texts.size()));
        for (int c = 0; c < texts.size() && firstColumn + c < StringGridModel::Columns; ++c)
            SetCells(firstColumn + c, firstRow + r, texts[c]);
    }
    result.columnsLeftOut = std::max(0, widest - (StringGridModel::Columns - firstColumn));
    emit Pasted(result);
    return result;
}

bool TStringGrid::MoveDown() {
    const QModelIndex current = currentIndex();
    const QModelIndex below = model_->index(current.isValid() ? current.row() + 1 : 0, std::max(current.column(), 0));
    if (!below.isValid()) return false;
    setCurrentIndex(below);
    return true;
}

bool TStringGrid::MoveToNextCell(bool forward) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return false;
    const int position = current.row() * StringGridModel::Columns + current.column() + (forward ? 1 : -1);
    const QModelIndex target = model_->index(position / StringGridModel::Columns, position % StringGridModel::Columns);
    if (position < 0 || !target.isValid()) return false;
    setCurrentIndex(target);
    return true;
}

void TStringGrid::AdvanceFocus(bool forward) {
    if (!MoveToNextCell(forward)) QTableView::focusNextPrevChild(forward);
}

bool TStringGrid::focusNextPrevChild(bool next) {
    if (hasFocus() && MoveToNextCell(next)) return true;
    return QTableView::focusNextPrevChild(next);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy)) return CopySelection();
        if (event->matches(QKeySequence::Cut)) return CutSelection();
        if (event->matches(QKeySequence::Paste)) return Paste();
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) return ClearSelectedCells();
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
            MoveDown();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, auto action) {
        QAction* item = menu.addAction(text, this, action);
        item->setShortcut(key);
        item->setShortcutContext(Qt::WidgetShortcut);  // shown in the menu, handled by keyPressEvent
        return item;
    };
    add(QStringLiteral("Aus&schneiden"), QKeySequence::Cut, [this] { CutSelection(); });
    add(QStringLiteral("&Kopieren"), QKeySequence::Copy, [this] { CopySelection(); });
    add(QStringLiteral("&Einfügen"), QKeySequence::Paste, [this] { Paste(); })
        ->setEnabled(!QApplication::clipboard()->text().isEmpty());
    add(QStringLiteral("&Löschen"), QKeySequence::Delete, [this] { ClearSelectedCells(); });
    menu.addSeparator();
    add(QStringLiteral("&Alles auswählen"), QKeySequence::SelectAll, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

}  // namespace platform
