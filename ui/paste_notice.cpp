#include "ui/paste_notice.h"

#include <QStringList>

namespace {

QString Count(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// "a", "a und b", "a, b und c".
QString Listed(const QStringList& parts) {
    return parts.size() <= 2 ? parts.join(QStringLiteral(" und "))
                             : parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
                                   parts.last();
}

}  // namespace

QString SkippedNotice(int headerLines, bool rowNames, int blankLines, bool decimalsConverted) {
    QStringList parts;
    if (headerLines > 0) parts << Count(headerLines, "Kopfzeile", "Kopfzeilen");
    if (rowNames) parts << QStringLiteral("1 Spalte mit Zeilennamen");
    if (blankLines > 0) parts << Count(blankLines, "leere Zeile", "leere Zeilen");
    QString notice = parts.isEmpty() ? QString() : QStringLiteral("Übersprungen: ") + Listed(parts) + u'.';
    if (decimalsConverted) {
        if (!notice.isEmpty()) notice += u' ';
        notice += QStringLiteral("Die Zahlen wurden in die Schreibweise mit dem eigenen Dezimaltrennzeichen übernommen.");
    }
    return notice;
}

QString LeftOutNotice(const platform::TStringGrid::PasteResult& result, int capacity) {
    const auto count = Count;
    QStringList parts;
    if (result.rowsLeftOut > 0)
        parts << count(result.rowsLeftOut, "Zeile", "Zeilen") +
                     QStringLiteral(" (die Tabelle fasst höchstens %1 Wertepaare)").arg(capacity);
    if (result.columnsLeftOut > 0)
        parts << count(result.columnsLeftOut, "Spalte", "Spalten") +
                     QStringLiteral(" (die Tabelle hat nur die Spalten x und y)");
    if (result.cellsTooLong > 0)
        parts << count(result.cellsTooLong, "Zelle", "Zellen") +
                     QStringLiteral(" mit mehr als %1 Zeichen").arg(platform::TStringGrid::MaxCellLength);
    const QString note = result.note;
    if (parts.isEmpty()) return note;
    const QString leftOut = QStringLiteral("Nicht alles passte in die Tabelle. Nicht eingefügt: ") + Listed(parts) + u'.';
    return note.isEmpty() ? leftOut : note + u' ' + leftOut;
}
