#include "ui/import_preview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const struct {
    const char* name;
    char16_t separator;
} Separators[] = {{"Tabulator", u'\t'}, {"Semikolon ;", u';'}, {"Komma ,", u','}};

const struct {
    const char* name;
    char16_t decimal, grouping;
} Decimals[] = {{"Komma: 1,5", u',', 0},       {"Punkt: 1.5", u'.', 0},
                {"Komma, Tausender mit Punkt: 1.234,5", u',', u'.'},
                {"Punkt, Tausender mit Komma: 1,234.5", u'.', u','}};

}  // namespace

ImportPreview::ImportPreview(QWidget* parent, const QString& path, const data_reader::Reading& guess,
                             std::function<data_reader::Reading(const data_reader::Dialect&)> reread)
    : QDialog(parent),
      reread_(std::move(reread)),
      dialect_(guess.dialect),
      table_(new QTableWidget(this)),
      x_(new QComboBox(this)),
      y_(new QComboBox(this)),
      decimal_(new QComboBox(this)),
      separator_(new QComboBox(this)),
      headerLines_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("ImportPreview"));
    setWindowTitle(QStringLiteral("Wertepaare öffnen: %1").arg(QFileInfo(path).fileName()));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Die Datei lässt sich auf mehr als eine Weise lesen. So wird sie "
                                                "übernommen:"),
                                 this));
    layout->addWidget(table_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Spalte für &x:"), x_);
    form->addRow(QStringLiteral("Spalte für &y:"), y_);
    form->addRow(QStringLiteral("&Dezimaltrennzeichen:"), decimal_);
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

    for (const auto& s : Separators) separator_->addItem(QString::fromUtf8(s.name), QChar(s.separator));
    for (const auto& d : Decimals) decimal_->addItem(QString::fromUtf8(d.name));
    headerLines_->setRange(0, 5);
    Show(guess);
    for (QComboBox* box : {x_, y_, decimal_, separator_})
        connect(box, &QComboBox::activated, this, &ImportPreview::Reread);
    connect(headerLines_, &QSpinBox::valueChanged, this, &ImportPreview::Reread);
    resize(520, 480);
}

void ImportPreview::Show(const data_reader::Reading& reading) {
    dialect_ = reading.dialect;
    const QSignalBlocker blockers[] = {QSignalBlocker(x_), QSignalBlocker(y_), QSignalBlocker(decimal_),
                                       QSignalBlocker(separator_), QSignalBlocker(headerLines_)};
    int columns = 0;
    for (const QStringList& row : reading.preview) columns = std::max(columns, static_cast<int>(row.size()));
    table_->clear();
    table_->setRowCount(static_cast<int>(reading.preview.size()));
    table_->setColumnCount(columns);
    QStringList names;
    for (int column = 0; column < columns; ++column) names << QStringLiteral("Spalte %1").arg(column + 1);
    table_->setHorizontalHeaderLabels(names);
    for (int row = 0; row < reading.preview.size(); ++row)
        for (int column = 0; column < reading.preview[row].size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(reading.preview[row][column]));
    for (QComboBox* box : {x_, y_}) {
        box->clear();
        box->addItems(names);
    }
    x_->setCurrentIndex(dialect_.xColumn);
    y_->setCurrentIndex(dialect_.yColumn);
    for (int i = 0; i < separator_->count(); ++i)
        if (separator_->itemData(i).value<QChar>() == dialect_.separator) separator_->setCurrentIndex(i);
    for (int i = 0; i < static_cast<int>(std::size(Decimals)); ++i)
        if (QChar(Decimals[i].decimal) == dialect_.numbers.decimal &&
            (Decimals[i].grouping ? QChar(Decimals[i].grouping) : QChar()) ==
                (dialect_.numbers.grouping == u' ' ? QChar() : dialect_.numbers.grouping))
            decimal_->setCurrentIndex(i);
    headerLines_->setValue(dialect_.headerLines);
}

data_reader::Dialect ImportPreview::Chosen() const { return dialect_; }

void ImportPreview::Reread() {
    data_reader::Dialect dialect = dialect_;
    dialect.separator = separator_->currentData().value<QChar>();
    const auto& decimal = Decimals[std::max(0, decimal_->currentIndex())];
    dialect.numbers = {QChar(decimal.decimal), decimal.grouping ? QChar(decimal.grouping) : QChar()};
    dialect.headerLines = headerLines_->value();
    dialect.xColumn = std::max(0, x_->currentIndex());
    dialect.yColumn = std::max(0, y_->currentIndex());
    dialect.rowNames = false;  // the chosen columns say it all
    Show(reread_(dialect));
}
