#include "ui/data_io/pairs_file.h"

#include <algorithm>

#include "ui/data_io/file_reading.h"

Outcome<PairsFile> ReadPairsFile(const QString& path, QChar decimalSeparator,
                                               const data_io::Limits& limits) {
    const Outcome<QByteArray> read = ReadFileBytes(path, MaxPairsFileBytes);
    if (!read) return Failure{read.Message()};
    return ParsePairsFile(*read, path, decimalSeparator, limits);
}

Outcome<PairsFile> ParsePairsFile(const QByteArray& bytes, const QString& path, QChar decimalSeparator,
                                                const data_io::Limits& limits) {
    bool byteOrderMark = false;
    const std::optional<QString> text = data_reader::DecodeFile(bytes, &byteOrderMark);
    if (!text) return Failure{file_messages::UnsupportedEncoding(path)};
    return ReadPairsText(*text, byteOrderMark, path, decimalSeparator, limits);
}

Outcome<PairsFile> ReadPairsText(const QString& text, bool byteOrderMark, const QString& path,
                                               QChar decimalSeparator, const data_io::Limits& limits,
                                               const std::optional<data_reader::Dialect>& chosen) {
    PairsFile pairs;
    pairs.reading = data_reader::ReadFile(text, decimalSeparator, limits, chosen);
    pairs.text = text;
    pairs.byteOrderMark = byteOrderMark;
    // Names alone, a word, blank lines or empty fields are no pairs.
    const data_io::CellRows& rows = pairs.reading.cells.rows;
    const bool onlyText = rows.size() == 1 && !chosen && pairs.reading.numericColumns == 0;
    if (rows.isEmpty() || onlyText) return Failure{file_messages::NoPairs(path)};
    return pairs;
}

QByteArray PairsFileText(const data_io::CellRows& pairs, const PairsFileFormat& format) {
    data_io::CellRows rows{format.header};
    rows.append(pairs);
    const QString text = data_io::FormatCellBlock(
        rows, {.separator = format.separator, .lineEnd = QStringLiteral("\r\n"), .endsWithLineEnd = true});
    return (format.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}
