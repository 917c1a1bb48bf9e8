/*
 * Shows how a text will be read and reads it again whenever the user changes an answer, until the
 * dialog is accepted or cancelled. The loop is Show, which fills the table and controls from a
 * reading, then a user's change, then Reread, which turns the controls into a dialect, calls the
 * reread_ callback and gives the result back to Show. dialect_ holds the dialect of the reading
 * last shown and is what Chosen returns. The caller must check the dialog's result, because Chosen
 * has a value after Cancel too.
 */
#include "ui/import_preview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const struct {
    const char* name;
    char16_t separator;
} Separators[] = {{"Tabulator", u'\t'}, {"Semikolon ;", u';'}, {"Komma ,", u','}, {"Leerzeichen", u' '}};

}  // namespace

// reread is kept and called on each change, so whatever it captures must outlive the dialog.
ImportPreview::ImportPreview(QWidget* parent, const QString& title, Source source, const data_reader::Reading& guess,
                             std::function<data_reader::Reading(const data_reader::Dialect&)> reread)
    : QDialog(parent),
      reread_(std::move(reread)),
      dialect_(guess.dialect),
      source_(source),
      table_(new QTableWidget(this)),
      x_(new QComboBox(this)),
      y_(new QComboBox(this)),
      decimal_(new QComboBox(this)),
      separator_(new QComboBox(this)),
      headerLines_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("ImportPreview"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    const QString question = source == Source::File
                                 ? QStringLiteral("Die Datei lässt sich auf mehr als eine Weise lesen. So wird sie übernommen:")
                                 : QStringLiteral("Die eingefügten Zahlen lassen sich auf mehr als eine Weise lesen. So "
                                                  "werden sie übernommen:");
    layout->addWidget(new QLabel(question, this));
    layout->addWidget(table_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    auto* form = new QFormLayout;
    if (source == Source::File) {
        form->addRow(QStringLiteral("Spalte für &x:"), x_);
        form->addRow(QStringLiteral("Spalte für &y:"), y_);
    } else {
        // For a paste the column boxes are in no layout, and unhidden they would appear in the
        // dialog's top left corner. They still exist, so Show and Reread need no special case.
        x_->hide();
        y_->hide();
    }
    form->addRow(QStringLiteral("&Zahlenschreibweise:"), decimal_);
    form->addRow(QStringLiteral("&Feldtrenner:"), separator_);
    form->addRow(QStringLiteral("&Kopfzeilen:"), headerLines_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Übernehmen"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The character travels as item data, so Reread never has to parse the German label.
    for (const auto& s : Separators) separator_->addItem(QString::fromUtf8(s.name), QChar(s.separator));
    headerLines_->setRange(0, data_reader::MaxLeadingLines);
    // Filled before the connections below, so the opening guess is shown without being read again.
    Show(guess);
    for (QComboBox* box : {x_, y_, decimal_, separator_})
        connect(box, &QComboBox::activated, this, &ImportPreview::Reread);
    connect(headerLines_, &QSpinBox::valueChanged, this, &ImportPreview::Reread);
    resize(560, 480);
}

void ImportPreview::Show(const data_reader::Reading& reading) {
    dialect_ = reading.dialect;
    quotedNumbers_ = reading.quotedNumbers;
    // Without the blockers, setValue on the header lines would emit valueChanged, and Reread would
    // run in the middle of this refill with half the boxes empty. They release at the end of the
    // function.
    const QSignalBlocker blockers[] = {QSignalBlocker(x_), QSignalBlocker(y_), QSignalBlocker(decimal_),
                                       QSignalBlocker(separator_), QSignalBlocker(headerLines_)};
    int columns = 0;
    // Rows may differ in length: with rows of 2 and 3 fields the table gets 3 columns, and the
    // short row ends in an empty cell.
    for (const QStringList& row : reading.preview) columns = std::max(columns, static_cast<int>(row.size()));
    table_->clear();
    table_->setRowCount(static_cast<int>(reading.preview.size()));
    table_->setColumnCount(columns);
    QStringList names, labels;
    for (int column = 0; column < columns; ++column) {
        names << QStringLiteral("Spalte %1").arg(column + 1);
        QString label = names.back();
        if (source_ == Source::File && column == dialect_.xColumn) label += QStringLiteral(": x");
        if (source_ == Source::File && column == dialect_.yColumn) label += QStringLiteral(": y");
        labels << label;
    }
    table_->setHorizontalHeaderLabels(labels);
    // Lines that are not taken as data are shown in the disabled text colour.
    const QBrush skipped = palette().brush(QPalette::Disabled, QPalette::Text);
    for (int row = 0; row < reading.preview.size(); ++row) {
        const bool data = reading.previewRoles.value(row) == data_reader::LineRole::Data;
        for (int column = 0; column < reading.preview[row].size(); ++column) {
            auto* item = new QTableWidgetItem(reading.preview[row][column]);
            if (!data) item->setForeground(skipped);
            table_->setItem(row, column, item);
        }
    }
    for (QComboBox* box : {x_, y_}) {
        box->clear();
        box->addItems(names);
    }
    x_->setCurrentIndex(dialect_.xColumn);
    y_->setCurrentIndex(dialect_.yColumn);
    for (int i = 0; i < separator_->count(); ++i)
        if (separator_->itemData(i).value<QChar>() == dialect_.separator) separator_->setCurrentIndex(i);
    // Only the number forms that can stand beside this field separator.
    decimal_->clear();
    const QList<data_reader::NamedForm>& forms = data_reader::KnownForms();
    for (int f = 0; f < forms.size(); ++f) {
        if (!data_reader::FitsSeparator(forms[f].form, dialect_.separator, quotedNumbers_)) continue;
        // The item carries the index into KnownForms, since filtering shifts positions: if only
        // forms 0 and 2 fit, the second entry is at position 1 but stores 2.
        decimal_->addItem(QString::fromUtf8(forms[f].name), f);
        if (forms[f].form == dialect_.numbers) decimal_->setCurrentIndex(decimal_->count() - 1);
    }
    headerLines_->setValue(dialect_.headerLines);
}

data_reader::Dialect ImportPreview::Chosen() const { return dialect_; }

// Starts from a copy of dialect_, so settings without a control here carry over.
void ImportPreview::Reread() {
    data_reader::Dialect dialect = dialect_;
    dialect.separator = separator_->currentData().value<QChar>();
    const QList<data_reader::NamedForm>& forms = data_reader::KnownForms();
    dialect.numbers = forms.value(decimal_->currentData().toInt(), forms.front()).form;
    // A newly chosen separator can clash with the number form still selected. The first known form
    // that fits then replaces it; if none fits, the selected one stays.
    if (!data_reader::FitsSeparator(dialect.numbers, dialect.separator, quotedNumbers_))
        for (const data_reader::NamedForm& known : forms)
            if (data_reader::FitsSeparator(known.form, dialect.separator, quotedNumbers_)) {
                dialect.numbers = known.form;
                break;
            }
    dialect.headerLines = headerLines_->value();
    // An empty box reports −1, which becomes column 0.
    dialect.xColumn = std::max(0, x_->currentIndex());
    dialect.yColumn = std::max(0, y_->currentIndex());
    if (source_ == Source::File) dialect.rowNames = false;  // the chosen columns say it all
    // Show stores the dialect that the reading returns, not the one requested, so the controls
    // follow whatever the reader settled on.
    Show(reread_(dialect));
}
