/*
 * Turns rows of figures into tab-separated lines, each ended by a newline, and no rows into an
 * empty text.
 */
#include "ui/evaluation_rows.h"

#include <QStringList>

QString FigureRowsText(const QList<FigureRow>& rows) {
    QStringList lines;
    for (const FigureRow& row : rows) {
        QString line = row.name + u'\t' + row.value;
        if (!row.centre.isEmpty()) line += u'\t' + row.centre;
        lines << line;
    }
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}
