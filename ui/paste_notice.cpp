#include "ui/paste_notice.h"

#include <QStringList>

#include "ui/data_io/reading_notice.h"

QString NotPastedNotice(const platform::TStringGrid::PasteResult& result, int capacity) {
    QStringList parts;
    if (result.rowsLeftOut > 0)
        parts << Count(result.rowsLeftOut, "Zeile", "Zeilen") +
                     QStringLiteral(" (die Tabelle fasst höchstens %1 Wertepaare)").arg(capacity);
    if (result.columnsLeftOut > 0)
        parts << Count(result.columnsLeftOut, "Spalte", "Spalten") +
                     QStringLiteral(" (die Tabelle hat nur die Spalten x und y)");
    if (result.cellsTooLong > 0)
        parts << Count(result.cellsTooLong, "Zelle", "Zellen") +
                     QStringLiteral(" mit mehr als %1 Zeichen").arg(platform::TStringGrid::MaxCellLength);
    const QString note = result.note;
    if (parts.isEmpty()) return note;
    const QString notPasted = QStringLiteral("Nicht alles passte in die Tabelle. Nicht eingefügt: ") + Listed(parts) + u'.';
    return note.isEmpty() ? notPasted : note + u' ' + notPasted;
}
