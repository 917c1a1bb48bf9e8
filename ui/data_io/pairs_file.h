#pragma once
// Files of pairs as spreadsheets, R, pandas, Python and instruments write
// them, read by data_reader: the encoding, separators, number form, header
// lines, row names and the x and y columns are decided from the file.

#include <QByteArray>
#include <QString>
#include <optional>

#include "ui/data_io/data_reader.h"
#include "ui/data_io/file_messages.h"
#include "ui/data_io/outcome.h"
#include "ui/data_io/cell_block.h"

// A file is opened in three steps, each of which can fail with the German
// message that says why (path only names the file in it): its bytes
// (ReadFileBytes, at most MaxPairsFileBytes), their text, and the reading of
// that text, which a preview may repeat in the dialect the user chose.
struct PairsText {
    QString text;
    bool byteOrderMark = false;  // the file began with one
};
Outcome<PairsText> DecodePairsFile(const QByteArray& bytes, const QString& path);

// The x and y cells in the user's form, the header's names, what the reader
// decided, and what it skipped or left out beyond the table; clipped while it
// is read, as a paste is, to the limits' rows and cell length. With a dialect
// given (the preview's), it is read so. No pairs is a failure.
Outcome<data_reader::Reading> ReadPairs(const PairsText& file, const QString& path, QChar decimalSeparator,
                                        const data_io::Limits& limits,
                                        const std::optional<data_reader::Dialect>& chosen = std::nullopt);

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
QByteArray PairsFileText(const data_io::CellRows& pairs, const PairsFileFormat& format = {});
