#pragma once
// The preview before an ambiguous file or paste changes anything: three or
// more numeric columns (a file), or numbers that read two ways ("1.250"). It
// shows the first 20 lines with their numbers as they will be read, and
// lets the user choose the x and y columns (a file), the number form, the
// field separator and the header lines; it offers no number form that
// uses the field separator. Its defaults are the reader's guesses; Enter
// takes them, Escape leaves the table as it was.

#include <QDialog>
#include <functional>

#include "ui/data_io/data_reader.h"

class QComboBox;
class QSpinBox;
class QTableWidget;

class ImportPreview : public QDialog {
    Q_OBJECT
public:
    // What is previewed: a file (its x and y are chosen here) or a paste
    // (its columns stay as they are).
    enum class Source { File, Paste };
    // reread reads the text again with a dialect, for the table shown.
    ImportPreview(QWidget* parent, const QString& title, Source source, const data_reader::Reading& guess,
                  std::function<data_reader::Reading(const data_reader::Dialect&)> reread);

    data_reader::Dialect Chosen() const;

    QTableWidget* Table() const { return table_; }
    QComboBox* XColumn() const { return x_; }
    QComboBox* YColumn() const { return y_; }
    QComboBox* Decimal() const { return decimal_; }
    QComboBox* Separator() const { return separator_; }
    QSpinBox* HeaderLines() const { return headerLines_; }

private:
    void Show(const data_reader::Reading& reading);
    void Reread();

    std::function<data_reader::Reading(const data_reader::Dialect&)> reread_;
    data_reader::Dialect dialect_;
    bool quotedNumbers_ = false;
    Source source_;
    QTableWidget* table_;
    QComboBox* x_;
    QComboBox* y_;
    QComboBox* decimal_;
    QComboBox* separator_;
    QSpinBox* headerLines_;
};
