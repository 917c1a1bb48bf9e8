#pragma once
// Files of pairs, as spreadsheets write them: text in UTF-8 (with or without
// a byte-order mark), CRLF or LF, fields split by a tab, ";" or "," (where
// "," is the decimal separator, only in a file that quotes fields), RFC 4180
// quotes, and a first line of names instead of numbers ("x;y") skipped.

#include <QByteArray>
#include <QString>
#include <variant>

#include "ui/file_messages.h"
#include "ui/platform/cell_block.h"

struct PairsFile {
    platform::CellRows rows;  // the fields, each a cell text as written
    bool headerSkipped = false;
    QStringList header;        // the names of the skipped header line, or empty
    bool byteOrderMark = false;  // the file began with UTF-8's byte-order mark
    // What lay beyond the table and was left out while reading.
    int rowsLeftOut = 0;
    int columnsLeftOut = 0;
    int cellsTooLong = 0;
};

// The file's rows, or the German message that says why it cannot be read
// (unreadable, larger than MaxPairsFileBytes, not text, no pairs). isNumber
// tells a header's cells from numbers.
std::variant<PairsFile, QString> ReadPairsFile(const QString& path, const QString& decimalSeparator,
                                               bool (*isNumber)(const QString&));

// The same for bytes already read; path only names the file in messages.
std::variant<PairsFile, QString> ParsePairsFile(const QByteArray& bytes, const QString& path,
                                                const QString& decimalSeparator, bool (*isNumber)(const QString&));

// How a pairs file is written: the names of its header line, its field
// separator, and whether it starts with a byte-order mark.
struct PairsFileFormat {
    QStringList header{QStringLiteral("x"), QStringLiteral("y")};
    QChar separator = u';';
    bool byteOrderMark = false;
};

// The header line, then one line per pair, the texts as typed (quoted where
// they hold the separator, a quote or a line break), UTF-8 with CRLF line
// ends.
QByteArray PairsFileText(const platform::CellRows& pairs, const PairsFileFormat& format = {});
