#pragma once
// One reader for the data people already have, in files, drops and pastes,
// as spreadsheets, R, pandas, Python's csv and instruments write it. From
// the whole block it decides the field separator, the form of the numbers
// (decimal separator and digit grouping), the header lines, a column of row
// names, and which columns are x and y; it skips blank lines and lines of
// empty fields, and trims blanks and stray tabs around a field. Cells come
// out in the user's own form: the locale's decimal separator, no grouping,
// every other character as it stood.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "ui/platform/cell_block.h"

namespace data_reader {

// How the numbers of a block are written.
struct NumberForm {
    QChar decimal = u',';
    QChar grouping;  // '.', ',' or ' ' between groups of three digits; null: none
    bool operator==(const NumberForm&) const = default;
};

// What the reader decided, or what the user chose in the preview.
struct Dialect {
    QChar separator = u';';  // '\t', ';' or ','
    NumberForm numbers;
    int headerLines = 0;
    bool rowNames = false;  // the first column holds row names and is skipped
    int xColumn = 0, yColumn = 1;  // columns of the block as split, row names included
};

struct Limits {
    int maxRows = 1000;
    int maxColumns = 2;  // a paste: how many columns from its first one fit
    qsizetype maxLength = 32767;
};

struct Reading {
    Dialect dialect;
    // Where the guess is not sure: three or more numeric columns, or a
    // number form that reads the block two ways ("1.234"). A file then
    // opens through the preview.
    bool ambiguous = false;
    platform::CellRows rows;  // the cells in the user's form, x and y (a paste: its columns)
    QStringList header;       // the names of x and y, from the first header line
    platform::CellRows preview;  // the first lines as split and trimmed, for the preview
    int numericColumns = 0;
    int blankLines = 0;       // blank lines and lines of empty fields, skipped
    int rowsLeftOut = 0;      // rows beyond maxRows
    int columnsLeftOut = 0;   // the most fields a kept row had beyond what is read
    int fieldsTooLong = 0;    // cells longer than maxLength, left empty
    QList<QPair<int, int>> tooLong;  // (row, column) of those cells in rows
};

// The text of a file's bytes: UTF-8 with or without its byte-order mark,
// UTF-16 LE or BE with one, else Windows-1252; empty when the bytes are none
// of these (NUL or other control characters in the text). byteOrderMark
// tells whether the file had one.
std::optional<QString> DecodeFile(const QByteArray& bytes, bool* byteOrderMark = nullptr);

// Reads a file's text: every column is considered, x and y are chosen.
// With a dialect given, it is used as it stands (the preview's choice).
Reading ReadFile(QStringView text, QChar localeDecimal, const Limits& limits,
                 const std::optional<Dialect>& chosen = std::nullopt);

// Reads a pasted block: header lines and a row-name column are skipped and
// numbers take the user's form; the columns stay as they are, up to
// maxColumns. A block without a line of numbers is pasted as it stands.
Reading ReadPaste(QStringView text, QChar localeDecimal, const Limits& limits);

// The cell text of a field in the user's form, or empty when the form does
// not read it as a number.
std::optional<QString> UserForm(const QString& field, const NumberForm& form, QChar localeDecimal);

}  // namespace data_reader
