#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace data_io {

// Blocks of cell texts as spreadsheets write them, on the clipboard and in
// files:
//   - rows end at a line break: LF, CRLF or a lone CR, mixed freely; one
//     final line break ends the last row and starts no other;
//   - fields are split by one separator for the whole block, the first of
//     the candidates (tab before ";" before ",") that most lines hold outside
//     quotes; a block where no line holds one is one column;
//   - RFC 4180 quotes: a field that starts with '"' runs to the closing
//     quote and may hold separators, line breaks and doubled quotes ("");
//     the quotes are removed. A quote inside an unquoted field is text.
using CellRows = QList<QStringList>;

// What a read keeps, and what it left out because it lay beyond the limits.
// Fields beyond the limits are only counted, never built, so that a huge
// block costs no more than one pass over its text.
struct CellBlock {
    CellRows rows;           // at most maxRows rows of at most maxColumns fields
    int rowsLeftOut = 0;     // rows after the first maxRows
    int columnsLeftOut = 0;  // the most fields a kept row had beyond maxColumns
    int fieldsTooLong = 0;   // kept places whose field was longer than maxLength
    QList<QPair<int, int>> tooLong;  // (row, column) of those places; their text is empty in rows
    QString note;  // what a reader of the owner's did to the block, for its notice
};

// What a block may hold: rows, columns from its first one, characters a
// cell. The reader of files and the table's own paste take the same ones.
struct Limits {
    int maxRows = 1 << 30;
    int maxColumns = 1 << 30;
    qsizetype maxLength = qsizetype(1) << 40;
};

CellBlock ReadCellBlock(QStringView text, const Limits& limits = {});

// The one RFC 4180 splitter, for blocks and for the reader of files and
// pastes: records end at line breaks outside quotes, fields at the
// separator outside quotes. One pass over the text: fields past maxFields
// and characters past maxLength + 1 are scanned, never built (a field
// longer than maxLength is kept one character too long, so that it is known
// as such).
struct SplitOptions {
    QChar separator = u'\t';  // a blank (' ') splits at runs of blanks and tabs; null: not at all
    bool trim = false;        // blanks and tabs around a field are removed
    bool skipEmptyLines = false;  // lines of blanks and empty fields are counted, not kept
    int maxRecords = 1 << 30;
    int maxFields = 1 << 30;
    qsizetype maxLength = qsizetype(1) << 40;
};
struct SplitRecord {
    QStringList fields;
    quint64 quoted = 0;       // bit c (c < 64): field c was quoted
    int fieldCount = 0;       // every field, those beyond maxFields too
    int line = 0;             // the line of the text it starts on, from 1
    bool afterBlank = false;  // a skipped empty line came right before it
};
struct Split {
    QList<SplitRecord> records;
    int emptyLines = 0;      // skipped (skipEmptyLines)
    int recordsLeftOut = 0;  // records after maxRecords
};
Split SplitRecords(QStringView text, const SplitOptions& options);

// How a block is written: the field separator and the line end, and whether
// the last row ends with one too.
struct CellBlockFormat {
    QChar separator = u'\t';
    QString lineEnd = QStringLiteral("\n");
    bool endsWithLineEnd = false;
};

// The rows written as RFC 4180 fields: by default rows by "\n" and fields by
// tabs, as a spreadsheet pastes them back. A field holding the separator, a
// line break or a quote is quoted, its quotes doubled.
QString FormatCellBlock(const CellRows& rows, const CellBlockFormat& format = {});

}  // namespace data_io
