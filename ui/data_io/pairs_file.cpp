/*
 * Takes a pairs file from bytes to text and from text to cells, and turns pairs back into the
 * bytes of a file. Decoding and reading are separate steps, so the same PairsText can be read
 * again in another dialect without touching the file.
 */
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
    // Names alone, a word, blank lines or empty fields are no pairs, nor is
    // a line with one number ("Messung 1"): a file opens where one row at
    // least holds two numbers in the user's form.
    const data_io::CellRows& rows = reading.cells.rows;
    // The cells have already been converted, so they are tested with the user's decimal separator
    // and no grouping: with a comma, "1,5" and "2" make a pair.
    const data_reader::NumberForm users{decimalSeparator, QChar()};
    const bool anyPair = std::any_of(rows.begin(), rows.end(), [&](const QStringList& cells) {
        return cells.size() >= 2 && data_reader::UserForm(cells[0], users, decimalSeparator) &&
               data_reader::UserForm(cells[1], users, decimalSeparator);
    });
    // With a chosen dialect a reading without pairs is still returned, not refused.
    if (!anyPair && !chosen) return Failure{file_messages::NoPairs(path)};
    // One bad mark refuses the whole file, under a chosen dialect too.
    if (reading.badMark)
        return Failure{file_messages::BadMark(path, reading.badMark->first, reading.badMark->second,
                                              QString::fromLatin1(data_reader::ExcludedColumn))};
    return reading;
}

QByteArray PairsFileText(const data_io::CellRows& pairs, const PairsFileFormat& format) {
    data_io::CellRows rows{format.header};
    rows.append(pairs);
    const QString text = data_io::FormatCellBlock(
        rows, {.separator = format.separator, .lineEnd = QStringLiteral("\r\n"), .endsWithLineEnd = true});
    // toUtf8 writes no byte-order mark, so its three bytes are put in front.
    return (format.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}
