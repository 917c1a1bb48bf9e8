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
    if (parts.isEmpty()) return QString();
    return QStringLiteral("Nicht alles passte in die Tabelle. Nicht eingefügt: ") + parts.join(QStringLiteral(" und ")) +
           QStringLiteral(".");
}
