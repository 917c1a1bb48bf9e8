#include "ui/pairs_file.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>

#include "engine/regression_state.h"
#include "ui/file_reading.h"
#include "ui/platform/tstringgrid.h"

std::variant<PairsFile, QString> ReadPairsFile(const QString& path, const QString& decimalSeparator,
                                               bool (*isNumber)(const QString&)) {
    auto read = ReadFileBytes(path, MaxPairsFileBytes);
    if (const auto* message = std::get_if<QString>(&read)) return *message;
    return ParsePairsFile(std::get<QByteArray>(read), path, decimalSeparator, isNumber);
}

std::variant<PairsFile, QString> ParsePairsFile(const QByteArray& bytes, const QString& path,
                                                const QString& decimalSeparator, bool (*isNumber)(const QString&)) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);  // a BOM is skipped
    const QString text = decoder(bytes);
    if (decoder.hasError() || bytes.contains('\0')) return file_messages::NotText(path);

    // Where "," is the decimal separator it splits fields only in files that
    // quote their fields, as spreadsheets do that write "1,5" beside ",":
    // ssconvert under a German locale writes "1,5",2.
    platform::CellBlockLimits limits;
    limits.separators = decimalSeparator != u"," || text.contains(u'"') ? QStringLiteral("\t;,") : QStringLiteral("\t;");
    // Clipped while it is read, as a paste is: room for the pairs and a
    // header line, the two columns, cells no longer than a cell holds.
    limits.maxRows = engine::MaxPairs + 1;
    limits.maxColumns = platform::StringGridModel::Columns;
    limits.maxLength = platform::TStringGrid::MaxCellLength;
    platform::CellBlock block = platform::ReadCellBlock(text, limits);
    PairsFile pairs;
    pairs.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    pairs.rows = std::move(block.rows);
    pairs.rowsLeftOut = block.rowsLeftOut;
    pairs.columnsLeftOut = block.columnsLeftOut;
    pairs.cellsTooLong = block.fieldsTooLong;
    if (!pairs.rows.isEmpty()) {
        const QStringList& first = pairs.rows.front();
        bool anyNumber = false, anyText = false;
        for (const QString& cell : first) {
            if (cell.trimmed().isEmpty()) continue;
            (isNumber(cell) ? anyNumber : anyText) = true;
        }
        if (anyText && !anyNumber) {
            pairs.header = pairs.rows.takeFirst();
            pairs.headerSkipped = true;
        }
    }
    // What is left after the header must hold something: a file of names
    // alone, of blank lines or of empty fields has no pairs to open.
    const bool anyCell = std::any_of(pairs.rows.begin(), pairs.rows.end(), [](const QStringList& row) {
        return std::any_of(row.begin(), row.end(), [](const QString& cell) { return !cell.trimmed().isEmpty(); });
    });
    if (!anyCell) return file_messages::NoPairs(path);
    return pairs;
}

QByteArray PairsFileText(const platform::CellRows& pairs, const PairsFileFormat& format) {
    platform::CellRows rows{format.header};
    rows.append(pairs);
    const QString text = platform::FormatCellBlock(
        rows, {.separator = format.separator, .lineEnd = QStringLiteral("\r\n"), .endsWithLineEnd = true});
    return (format.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}
