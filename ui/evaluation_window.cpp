/*
 * Ties a window's table, copy and report rows to the state of the fit. Open and each
 * SettingsChanged enter Follow as a change of the fit, and Follow clears the window, has it
 * computed anew or only sets the stale mark. SetRows fills rows_ and the table together, and the
 * copy and the report read rows_. Page 0 of pages_ holds the figures and page 1 the sentence for
 * another model; the current page is the only record of which of them applies.
 */
#include "ui/evaluation_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLocale>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/platform/error_report.h"
#include "ui/distribution_library.h"
#include "ui/model_actions.h"
#include "ui/pair_exclusion.h"

namespace {

// Takes Ctrl+C before the view, which would copy its current cell alone.
class CellCopy : public QObject {
public:
    explicit CellCopy(QTableView* table) : QObject(table), table_(table) { table->installEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != table_ || event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return QObject::eventFilter(object, event);
        QModelIndexList cells = table_->selectionModel()->selectedIndexes();
        // With nothing selected the key is still consumed, so the view's own copy does not run and
        // the clipboard keeps what it held.
        if (cells.isEmpty()) return true;
        // Model indexes order by row, then by column, so the sort brings the cells of a row
        // together and a change of row ends a line. Cells (1,0), (0,1), (0,0) become two lines,
        // the first with (0,0) and (0,1). A cell not selected leaves no empty field.
        std::sort(cells.begin(), cells.end());
        QStringList lines, fields;
        int row = cells.front().row();
        for (const QModelIndex& cell : cells) {
            if (cell.row() != row) {
                lines << fields.join(u'\t');
                fields.clear();
                row = cell.row();
            }
            fields << cell.data().toString();
        }
        // The loop writes a line only when the next row begins, so the last row is still waiting
        // in fields.
        lines << fields.join(u'\t');
        QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
        return true;
    }

private:
    QTableView* table_;
};

}  // namespace

// The filter is the table's child and is deleted with it, so nobody has to keep the pointer.
void CopySelectedCells(QTableView* table) { new CellCopy(table); }

namespace {

const QString StaleCopy = QStringLiteral(
    "Die Kennzahlen gehören nicht mehr zur Tabelle; kopiert wurde nichts. „Rechnen“ aktualisiert sie.");

}  // namespace

// The session is held by reference and must outlive the window. settings_ and page_ start without
// a parent and get their owner below, through addLayout and setLayout.
EvaluationWindow::EvaluationWindow(QWidget* parent, const FitSession& fit, const QString& objectName,
                                   const QString& title, const QString& copyText, const QStringList& columns,
                                   const QString& otherModel)
    : QWidget(parent, Qt::Window),
      fit_(fit),
      stale_(new QLabel(QStringLiteral("veraltet"), this)),
      settings_(new QHBoxLayout),
      layout_(new QVBoxLayout(this)),
      pages_(new QStackedWidget(this)),
      page_(new QVBoxLayout),
      table_(new QTableWidget(0, static_cast<int>(columns.size()), this)) {
    setObjectName(objectName);
    setWindowTitle(title);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setHorizontalHeaderLabels(columns);
    CopySelectedCells(table_);
    QPalette warning = stale_->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    stale_->setPalette(warning);
    stale_->hide();
    auto* copy = new QPushButton(copyText, this);
    // Figures that no longer answer the table are not copied, as the
    // results are not.
    connect(copy, &QPushButton::clicked, this, [this] {
        platform::Guarded([this] {
            // Without rows there are no stale figures to hold back, and the head alone is copied.
            if (!fit_.Current() && !rows_.isEmpty()) return platform::ReportNotice(StaleCopy);
            QApplication::clipboard()->setText(CopyText());
        });
    });
    // Passed on as Fit, since Currency would only renew the stale mark and leave the figures of
    // the old setting.
    connect(this, &EvaluationWindow::SettingsChanged, this, [this] { Follow(FitSession::Change::Fit); });

    auto* figures = new QWidget(this);
    figures->setLayout(page_);
    page_->setContentsMargins(0, 0, 0, 0);
    page_->addWidget(table_, 3);
    pages_->addWidget(figures);
    auto* other = new QLabel(otherModel, this);
    other->setObjectName(QStringLiteral("OtherModelNote"));
    other->setWordWrap(true);
    other->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    pages_->addWidget(other);

    // The settings first, then the stale mark and the copy at the right.
    auto* top = new QHBoxLayout;
    top->addLayout(settings_);
    top->addWidget(stale_);
    top->addStretch();
    top->addWidget(copy);
    layout_->addLayout(top);
    layout_->addWidget(pages_);
}

QString EvaluationWindow::CopyText() const {
    QList<FigureRow> head = {
        {QStringLiteral("Auswertung"), Title()},
        {QStringLiteral("Erstellt"), QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("dd.MM.yyyy HH:mm"))},
    };
    if (fit_.HasFit()) {
        head << FigureRow{QStringLiteral("Modell"), ModelDescription(fit_.Model())};
        QString n = QString::number(fit_.Count());
        if (!fit_.Pairs().excluded.isEmpty()) n += QStringLiteral(" (ausgeschlossen: %1)").arg(ExcludedPairsText(fit_.Pairs().excluded));
        head << FigureRow{QStringLiteral("n"), n};
    }
    if (const QString settings = SettingsLine(); !settings.isEmpty())
        head << FigureRow{QStringLiteral("Einstellungen"), settings};
    return FigureRowsText(head + rows_);
}

QHBoxLayout* EvaluationWindow::AddSettingsRow() {
    auto* row = new QHBoxLayout;
    // The pages are the last item of the layout, so count() - 1 is the place just above them. With
    // the top row and the pages the count is 2 and the new row goes to index 1; the next one goes
    // to index 2, below it.
    layout_->insertLayout(layout_->count() - 1, row);
    return row;
}

void EvaluationWindow::AddLabelled(QHBoxLayout* row, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    // The mnemonic's mark and the colon belong to the label alone: "&Niveau:" gives the accessible
    // name "Niveau".
    field->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    row->addWidget(label);
    row->addWidget(field);
}

bool EvaluationWindow::Applies(const engine::Model&) const { return true; }

void EvaluationWindow::Open() {
    // Read before show(), after which it would be true in either case. A window already visible
    // has followed each change and needs no new figures.
    const bool opens = !isVisible();
    show();
    raise();
    if (opens) Follow(FitSession::Change::Fit);
}

// This runs as the fit changes, where nothing may escape: an error leaves
// the window as it was and is shown, once.
void EvaluationWindow::Follow(FitSession::Change change) {
    // Open() therefore has to call show() before it calls Follow().
    if (!isVisible()) return;
    if (!fit_.Shown()) return Clear();
    // After a failure there is no fit: the figures stay, marked as no longer
    // answering the table.
    if (change != FitSession::Change::Currency && fit_.HasFit()) {
        if (!Applies(fit_.Model())) {
            ShowOtherModel();
        } else {
            // Asked for only once the model applies, so a window that shows the other sentence
            // needs no library.
            const Outcome<const engine::Distributions*> t = distribution_library::Distribution();
            if (!t) {
                // Without the t distribution the window has nothing to show:
                // it closes and says why; the results stay as they are.
                Clear();
                // Hidden, the window returns at the first check on later changes, so the message
                // comes once for each opening and not with every fit.
                hide();
                platform::ReportError(t.Message());
                return;
            }
            // The last model may have left the page with the sentence in front.
            pages_->setCurrentIndex(0);
            try {
                // The catch below reports the error but takes nothing back, so an implementation
                // must finish what can throw before it calls SetRows.
                Compute(**t, fit_);
            } catch (const std::exception& error) {
                platform::ReportError(platform::MessageOf(error));
            }
        }
    }
    // Reached after a computation, after an error in it and on a change of currency alone, so the
    // mark comes from the session each time.
    SetStale(!fit_.Current());
}

void EvaluationWindow::SetRows(QList<FigureRow> rows) {
    rows_ = std::move(rows);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const FigureRow& figure = rows_[row];
        // The table's columns index this array, so a window may name at most three; with two, the
        // centre stays out of the table but not out of the copy.
        const QString texts[] = {figure.name, figure.value, figure.centre};
        for (int column = 0; column < table_->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setToolTip(figure.toolTip);
            // The table takes ownership of the item and deletes the one that was in the cell.
            table_->setItem(row, column, item);
        }
    }
}

void EvaluationWindow::ShowOtherModel() {
    Clear();
    // Set after Clear(), which puts page 0 in front.
    pages_->setCurrentIndex(1);
}

void EvaluationWindow::Clear() {
    SetRows({});
    ClearOwn();
    pages_->setCurrentIndex(0);
    SetStale(false);
}

void EvaluationWindow::SetStale(bool stale) {
    stale_->setVisible(stale);
    // Only the pages are greyed; the settings and the copy button lie outside them and still
    // answer.
    pages_->setEnabled(!stale);
}

bool EvaluationWindow::ShowsFigures() const { return pages_->currentIndex() == 0 && !rows_.isEmpty(); }

std::optional<ReportPart> EvaluationWindow::ReportRows(const engine::Distributions&) const {
    if (!isVisible()) return std::nullopt;
    // Under a model it does not apply to, the report says so, as the window does.
    if (ShowsOtherModel())
        return ReportPart{.title = Title(), .rows = {{QStringLiteral("Hinweis"), OtherModelSentence()}}};
    if (!ShowsFigures()) return std::nullopt;
    return ReportPart{.title = Title(), .rows = rows_};
}

bool EvaluationWindow::ShowsOtherModel() const { return pages_->currentIndex() == 1; }

QString EvaluationWindow::OtherModelSentence() const {
    // Found by the object name the constructor gives the label; both places must use the same
    // name, or findChild gives null here.
    return findChild<QLabel*>(QStringLiteral("OtherModelNote"))->text();
}

void EvaluationWindow::SetSeparators(const QString&, const QString&) {}

// Escape closes it, as it closes the help.
void EvaluationWindow::keyPressEvent(QKeyEvent* event) {
    // Closing only hides the window, as nothing here sets WA_DeleteOnClose, so the same window can
    // be opened again.
    if (event->matches(QKeySequence::Cancel)) return (void)close();
    QWidget::keyPressEvent(event);
}
