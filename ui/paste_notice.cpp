#include "ui/paste_notice.h"

#include <QStringList>

QString LeftOutNotice(const platform::TStringGrid::PasteResult& result, int capacity) {
    const auto count = [](int n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
    };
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
    if (parts.isEmpty()) return QString();
    const QString listed = parts.size() <= 2 ? parts.join(QStringLiteral(" und "))
                                             : parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) +
                                                   QStringLiteral(" und ") + parts.last();
    return QStringLiteral("Nicht alles passte in die Tabelle. Nicht eingefügt: ") + listed + QStringLiteral(".");
}
