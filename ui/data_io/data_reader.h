#pragma once
// One reader for the data people already have, in files, drops and pastes,
// as spreadsheets, R, pandas, numpy, Python's csv and instruments write it.
// From the whole block it decides, together, the field separator (tab, ";",
// "," or runs of blanks) and the form of the numbers (decimal separator and
// digit grouping); then where the data are (the longest stretch of lines
// that split alike into numbers: comments, settings, names and units above
// it and notes below it are skipped), a column of row names, and which
// columns are x and y. Rows whose x or y is missing ("NA", empty …) are
// skipped and counted. Cells come out in the user's own form: the locale's
// decimal separator, no grouping, every other character as it stood.
//
// Reading looks at no more than MaxColumns fields a line and builds no
// field longer than a cell holds, so any block is read in one pass over its
// text with bounded memory.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui/data_io/cell_block.h"

namespace data_reader {

// Fields a line that are read; the preview offers these as columns.
constexpr int MaxColumns = 64;
// Lines above the data that may be comments, settings, names and units.
constexpr int MaxLeadingLines = 64;

// How the numbers of a block are written.
struct NumberForm {
    QChar decimal = u',';
    QChar grouping;  // '.', ',' or ' ' between groups of three digits; null: none
    bool operator==(const NumberForm&) const = default;
};

// Every form the reader knows, in the order the preview lists them, with
// the preview's name of each.
struct NamedForm {
    NumberForm form;
    const char* name;
};
const QList<NamedForm>& KnownForms();

// Whether a block split at separator can write its numbers in form: a form
// that uses the separator itself needs quoted numbers.
bool FitsSeparator(const NumberForm& form, QChar separator, bool quotedNumbers);

// What the reader decided, or what the user chose in the preview.
struct Dialect {
    QChar separator = u';';  // '\t', ';', ',' or ' ' (runs of blanks)
    NumberForm numbers;
    int headerLines = 0;  // lines above the data, blank lines not counted
    bool rowNames = false;  // the first column holds row names and is skipped
    int xColumn = 0, yColumn = 1;  // columns of the block as split, row names included
};

// A paste's maxColumns: how many columns from its first one fit.
using data_io::Limits;

// How a line of the preview was taken.
enum class LineRole { Header, Data, Skipped };

struct Reading {
    Dialect dialect;
    // Where the guess is not sure: three or more numeric columns without
    // names x and y (a file), or numbers that read two ways ("1.250" alone).
    // The preview then asks.
    bool ambiguousColumns = false;
    bool ambiguousNumbers = false;
    bool quotedNumbers = false;  // some number was quoted, so a form may use the separator
    data_io::CellBlock cells;   // x and y in the user's form (a paste: its columns), and what did not fit
    QStringList header;          // the names of x and y, from the names line
    QStringList columnNames;     // the names of every column, empty without a names line
    data_io::CellRows preview;  // the first lines as split, numbers as they will be read
    QList<LineRole> previewRoles;
    int numericColumns = 0;      // besides row names
    int blankLines = 0;          // blank lines and lines of empty fields, skipped
    int trailingLines = 0;       // lines after the data that are not data
    int commentLines = 0;        // "#" lines among the data
    QList<int> missingLines;     // lines of the text (from 1) skipped for a missing x or y
    QList<int> otherColumns;     // columns left out by choice (not x, y or row names)
    int columnsBeyond = 0;       // columns beyond MaxColumns, never read
    bool decimalsConverted = false;  // numbers were written with the other decimal separator
    // The rows of cells (from 1) that a column named ExcludedColumn marks
    // with a number other than 0: pairs the program saved as left out of the
    // fit. That column is read for nothing else and named nowhere.
    QList<int> excludedRows;
    // The unit each column's numbers carried and were read without ("g",
    // "€", "%"), by column of the block as split.
    QMap<int, QString> columnUnits;
    // The first row (from 1) whose mark is neither 0 nor 1, and its text.
    std::optional<std::pair<int, QString>> badMark;

    bool Ambiguous() const { return ambiguousColumns || ambiguousNumbers; }
};

// The text of a file's bytes: UTF-8 with or without its byte-order mark,
// UTF-16 LE or BE with one or, told by its NUL bytes, without, else
// Windows-1252; empty when the bytes are none of these (NUL or other control
// characters in the text). byteOrderMark tells whether the file had one.
std::optional<QString> DecodeFile(const QByteArray& bytes, bool* byteOrderMark = nullptr);

// The column in which the program's own files mark pairs left out of the
// fit, with 1 (0 for the others): other programs read it as one more column.
inline constexpr char ExcludedColumn[] = "ausgeschlossen";

// Reads a file's text: every column is considered, x and y are chosen.
// With a dialect given, it is used as it stands (the preview's choice).
Reading ReadFile(QStringView text, QChar localeDecimal, const Limits& limits,
                 const std::optional<Dialect>& chosen = std::nullopt);

// Reads a pasted block as a file is read, but the columns stay as they are,
// from the first after row names, up to maxColumns. A block without a
// number is pasted as it stands.
Reading ReadPaste(QStringView text, QChar localeDecimal, const Limits& limits,
                  const std::optional<Dialect>& chosen = std::nullopt);

// The cell text of a field in the user's form, or empty when the form does
// not read it as a number.
std::optional<QString> UserForm(QStringView field, const NumberForm& form, QChar localeDecimal);

// Whether a field stands for a missing value: empty, "NA", "NaN", "nan",
// "#N/A" (and Excel's German "#NV"), "-", a lone "." or "," (SAS), "k.A.",
// "n.b.", "n.a." and a dash.
bool IsMissing(QStringView field);

}  // namespace data_reader
