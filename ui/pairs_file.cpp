#include "ui/pairs_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>

namespace {

QString Quoted(const QString& field) {
    if (!field.contains(u';') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

std::variant<PairsFile, QString> ReadPairsFile(const QString& path, const QString& decimalSeparator,
                                               bool (*isNumber)(const QString&)) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(name, file.errorString());
    if (file.size() > MaxPairsFileBytes)
        return QStringLiteral("Die Datei „%1“ ist größer als 16 MiB und wird nicht geöffnet.").arg(name);
    const QByteArray bytes = file.read(MaxPairsFileBytes + 1);
    if (bytes.size() > MaxPairsFileBytes)
        return QStringLiteral("Die Datei „%1“ ist größer als 16 MiB und wird nicht geöffnet.").arg(name);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(name, file.errorString());

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);  // a BOM is skipped
    const QString text = decoder(bytes);
    if (decoder.hasError() || bytes.contains('\0'))
        return QStringLiteral("Die Datei „%1“ ist keine Textdatei (UTF-8) und wird nicht geöffnet.").arg(name);

    // Where "," is the decimal separator it splits fields only in files that
    // quote their fields, as spreadsheets do that write "1,5" beside ",":
    // ssconvert under a German locale writes "1,5",2.
    platform::CellBlockLimits limits;
    limits.separators = decimalSeparator != u"," || text.contains(u'"') ? QStringLiteral("\t;,") : QStringLiteral("\t;");
    PairsFile pairs;
    pairs.rows = platform::ReadCellBlock(text, limits).rows;
    if (pairs.rows.isEmpty() || (pairs.rows.size() == 1 && pairs.rows.front().join(QString()).trimmed().isEmpty()))
        return QStringLiteral("Die Datei „%1“ enthält keine Wertepaare.").arg(name);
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
    QString text = QStringLiteral("x;y\r\n");
    for (const QStringList& pair : pairs) {
        QStringList fields;
        for (const QString& field : pair) fields << Quoted(field);
        text += fields.join(u';') + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QString WriteFileSafely(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2").arg(name, file.errorString());
    return QString();
}
