#include "ui/pairs_file.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

std::variant<PairsFile, QString> ReadPairsFile(const QString& path, const QString& decimalSeparator,
                                               bool (*isNumber)(const QString&)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file_messages::CannotRead(path, file.errorString());
    if (file.size() > MaxPairsFileBytes)
        return file_messages::TooLarge(path);
    const QByteArray bytes = file.read(MaxPairsFileBytes + 1);
    if (bytes.size() > MaxPairsFileBytes)
        return file_messages::TooLarge(path);
    if (file.error() != QFileDevice::NoError)
        return file_messages::CannotRead(path, file.errorString());

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);  // a BOM is skipped
    const QString text = decoder(bytes);
    if (decoder.hasError() || bytes.contains('\0'))
        return file_messages::NotText(path);

    // Where "," is the decimal separator it splits fields only in files that
    // quote their fields, as spreadsheets do that write "1,5" beside ",":
    // ssconvert under a German locale writes "1,5",2.
    platform::CellBlockLimits limits;
    limits.separators = decimalSeparator != u"," || text.contains(u'"') ? QStringLiteral("\t;,") : QStringLiteral("\t;");
    PairsFile pairs;
    pairs.rows = platform::ReadCellBlock(text, limits).rows;
    if (pairs.rows.isEmpty() || (pairs.rows.size() == 1 && pairs.rows.front().join(QString()).trimmed().isEmpty()))
        return file_messages::NoPairs(path);
    {
        const QStringList& first = pairs.rows.front();
        bool anyNumber = false, anyText = false;
        for (const QString& cell : first) {
            if (cell.trimmed().isEmpty()) continue;
            (isNumber(cell) ? anyNumber : anyText) = true;
        }
        if (anyText && !anyNumber) {
            pairs.rows.removeFirst();
            pairs.headerSkipped = true;
        }
    }
    return pairs;
}

QByteArray PairsFileText(const platform::CellRows& pairs) {
    platform::CellRows rows{{QStringLiteral("x"), QStringLiteral("y")}};
    rows.append(pairs);
    return platform::FormatCellBlock(rows, {.separator = u';', .lineEnd = QStringLiteral("\r\n"), .endsWithLineEnd = true})
        .toUtf8();
}
