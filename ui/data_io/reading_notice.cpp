/*
 * Puts what a reading did into German sentences for the user. ReadingNotice first decides whether
 * there is anything to tell, then gathers the skipped parts into one list, sets the choice of x
 * and y before it, and adds missing values, units and converted decimals as sentences of their
 * own. Count and Listed supply the grammar, the file-local helpers the quoting and numbering. No
 * state is kept between calls.
 */
#include "ui/data_io/reading_notice.h"

#include <QStringList>

// Only 1 takes the singular, so 0 would read "0 Zeilen"; ReadingNotice leaves out zero counts
// before calling. The words must be UTF-8.
QString Count(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// An empty list gives an empty string and a single part comes back unchanged; last() is reached
// only with three parts or more.
QString Listed(const QStringList& parts) {
    return parts.size() <= 2 ? parts.join(QStringLiteral(" und "))
                             : parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
                                   parts.last();
}

namespace {

QString Quoted(const QString& name) { return QStringLiteral("„%1“").arg(name); }

// "die Spalte „Datum“", "die Spalten „Datum“ und „Ort“", "die Spalten 1 und 4",
// "die Spalten „Datum“ und 4": an unnamed column by its number, the others
// by their names.
QString OtherColumns(const data_reader::Reading& reading) {
    const QList<int>& columns = reading.otherColumns;
    QStringList names;
    for (int column : columns) {
        // value() yields an empty string for a column past the end of the names, which then counts
        // as unnamed.
        const QString name = reading.columnNames.value(column).trimmed();
        // Columns count from 0 but are shown from 1: an unnamed column 3 reads "4".
        names << (name.isEmpty() ? QString::number(column + 1) : Quoted(name));
    }
    return (columns.size() == 1 ? QStringLiteral("die Spalte ") : QStringLiteral("die Spalten ")) + Listed(names);
}

// "(Zeile 6)", "(Zeilen 6 und 13)", the first ten where there are more.
QString LinesListed(const QList<int>& lines) {
    constexpr int Shown = 10;
    QStringList numbers;
    for (int i = 0; i < std::min<int>(Shown, static_cast<int>(lines.size())); ++i) numbers << QString::number(lines[i]);
    // The remainder joins the list as its last part, so 13 lines end in "und 3 weiteren". The
    // singular below still goes by the full count.
    if (lines.size() > Shown) numbers << QStringLiteral("%1 weiteren").arg(lines.size() - Shown);
    return QStringLiteral("(%1 %2)").arg(lines.size() == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"),
                                        Listed(numbers));
}

}  // namespace

QString ReadingNotice(const data_reader::Reading& reading, ReadingKind kind) {
    const bool file = kind == ReadingKind::File;
    const data_reader::Dialect& dialect = reading.dialect;
    // A paste never names its x and y, though its skipped row names are still listed below.
    const bool columnsChosen = file && (dialect.rowNames || !reading.otherColumns.isEmpty() || reading.columnsBeyond > 0);
    // A file's single names line is what every file has: it is told only
    // beside something else.
    const QString xUnit = reading.columnUnits.value(dialect.xColumn), yUnit = reading.columnUnits.value(dialect.yColumn);
    const bool units = !xUnit.isEmpty() || !yUnit.isEmpty();
    // Always true for a paste, whose notice is then empty only if no sentence arises below. In a
    // file, one names line and one blank line are enough, and both are told.
    const bool worthTelling = !file || dialect.headerLines > 1 || columnsChosen || reading.blankLines > 0 ||
                              reading.trailingLines > 0 || reading.commentLines > 0 || !reading.missingLines.isEmpty() ||
                              units;
    if (!worthTelling) return QString();
    QStringList skipped;
    if (dialect.headerLines > 0) skipped << Count(dialect.headerLines, "Kopfzeile", "Kopfzeilen");
    if (dialect.rowNames) skipped << QStringLiteral("1 Spalte mit Zeilennamen");
    if (file && !reading.otherColumns.isEmpty()) skipped << OtherColumns(reading);
    if (file && reading.columnsBeyond > 0) skipped << Count(reading.columnsBeyond, "weitere Spalte", "weitere Spalten");
    if (reading.blankLines > 0) skipped << Count(reading.blankLines, "leere Zeile", "leere Zeilen");
    if (reading.commentLines > 0) skipped << Count(reading.commentLines, "Kommentarzeile", "Kommentarzeilen");
    if (reading.trailingLines > 0) skipped << Count(reading.trailingLines, "Zeile am Ende", "Zeilen am Ende");

    QStringList sentences;
    QString taken;
    if (columnsChosen) {
        // The header holds the names of x and y at 0 and 1, not by column; the column index serves
        // only as the fallback for a blank name.
        const auto name = [&](int column, const QString& named) {
            return named.trimmed().isEmpty() ? QStringLiteral("Spalte %1").arg(column + 1) : Quoted(named.trimmed());
        };
        // Both names go in with one arg call, so a "%2" within the name of x is not taken for a
        // placeholder.
        taken = QStringLiteral("x = %1, y = %2")
                    .arg(name(dialect.xColumn, reading.header.value(0)), name(dialect.yColumn, reading.header.value(1)));
    }
    // The list of skipped parts either continues the sentence about x and y or, without one, opens
    // its own with a capital.
    if (!taken.isEmpty())
        sentences << taken + (skipped.isEmpty() ? QString() : QStringLiteral("; übersprungen: ") + Listed(skipped)) + u'.';
    else if (!skipped.isEmpty())
        sentences << QStringLiteral("Übersprungen: ") + Listed(skipped) + u'.';
    if (const QList<int>& missing = reading.missingLines; !missing.isEmpty())
        sentences << Count(static_cast<int>(missing.size()), "Zeile", "Zeilen") +
                         QStringLiteral(" mit fehlenden Werten übersprungen ") + LinesListed(missing) + u'.';
    // Units the numbers carried, read without them; a percentage is the
    // number before its sign.
    if (units) {
        QStringList carried;
        if (!xUnit.isEmpty()) carried << QStringLiteral("x in %1").arg(Quoted(xUnit));
        if (!yUnit.isEmpty()) carried << QStringLiteral("y in %1").arg(Quoted(yUnit));
        QString sentence = QStringLiteral("Einheiten abgetrennt: ") + Listed(carried) + u'.';
        // Only a unit of exactly "%" adds this explanation.
        if (xUnit == u"%" || yUnit == u"%")
            sentence += QStringLiteral(" Prozentangaben sind als die Zahl vor dem %-Zeichen gelesen (12 % als 12).");
        sentences << sentence;
    }
    if (!file && reading.decimalsConverted)
        sentences << QStringLiteral("Die Zahlen wurden in die Schreibweise mit dem eigenen Dezimaltrennzeichen übernommen.");
    // Without sentences this is the same empty string as the early return.
    return sentences.join(u' ');
}

