#include "ui/data_io/pairs_file.h"

#include <algorithm>


Outcome<PairsText> DecodePairsFile(const QByteArray& bytes, const QString& path) {
    PairsText file;
    std::optional<QString> text = data_reader::DecodeFile(bytes, &file.byteOrderMark);
    if (!text) return Failure{file_messages::UnsupportedEncoding(path)};
    file.text = std::move(*text);
    return file;
}

Outcome<data_reader::Reading> ReadPairs(const PairsText& file, const QString& path, QChar decimalSeparator,
                                        const data_io::Limits& limits,
                                        const std::optional<data_reader::Dialect>& chosen) {
    data_reader::Reading reading = data_reader::ReadFile(file.text, decimalSeparator, limits, chosen);
    // Names alone, a word, blank lines or empty fields are no pairs.
    const data_io::CellRows& rows = reading.cells.rows;
    const bool onlyText = rows.size() == 1 && !chosen && reading.numericColumns == 0;
    if (rows.isEmpty() || onlyText) return Failure{file_messages::NoPairs(path)};
    return reading;
}

QByteArray PairsFileText(const data_io::CellRows& pairs, const PairsFileFormat& format) {
    data_io::CellRows rows{format.header};
    rows.append(pairs);
    const QString text = data_io::FormatCellBlock(
        rows, {.separator = format.separator, .lineEnd = QStringLiteral("\r\n"), .endsWithLineEnd = true});
    return (format.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}
