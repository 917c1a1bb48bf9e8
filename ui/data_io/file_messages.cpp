/*
 * Builds the German sentences that reading and saving hand back when they fail. Each sentence
 * names its file through Shown, and the two for a failed read or write add a reason, usually one
 * that Reason made from errno. No state is kept between calls.
 */
#include "ui/data_io/file_messages.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace file_messages {

namespace {

// A relative path is completed from the current directory; the file need not exist for this.
QString Shown(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

}  // namespace

// The number has to be taken right after the failed call, since a later call may overwrite errno.
QString Reason(int error) {
    switch (error) {
    case 0:
        return QStringLiteral("Unbekannter Fehler");
    case ENOSPC:
    // A used-up quota reads like a full disk, as either way there is no room left for the user's
    // data.
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist nicht genug Platz");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist schreibgeschützt");
    case ENOENT:
        return QStringLiteral("Die Datei oder ihr Ordner existiert nicht");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfads ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Das ist ein Ordner");
    case ELOOP:
        return QStringLiteral("Zu viele symbolische Verknüpfungen");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name ist zu lang");
    default:
        // strerror answers in the locale's encoding, hence fromLocal8Bit. EEXIST from a save, for
        // one, ends up here.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString CannotRead(const QString& path, const QString& reason) {
    // The two-string arg fills both places in one pass, so a "%2" within the path stays as it is.
    return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(Shown(path), reason);
}

QString NotRegular(const QString& path) {
    return QStringLiteral("Die Datei „%1“ ist keine gewöhnliche Datei und wird nicht geöffnet.").arg(Shown(path));
}

QString TooLarge(const QString& path) {
    // 16 * 1024 * 1024 bytes give 16 here; the division drops a remainder, so only a limit of
    // whole MiB is named exactly.
    return QStringLiteral("Die Datei „%1“ ist größer als %2 MiB und wird nicht geöffnet.")
        .arg(Shown(path))
        .arg(MaxPairsFileBytes / (1024 * 1024));
}

QString UnsupportedEncoding(const QString& path) {
    return QStringLiteral("Die Datei „%1“ ist in keiner unterstützten Kodierung (UTF-8, UTF-16, Windows-1252).")
        .arg(Shown(path));
}

QString NoPairs(const QString& path) {
    return QStringLiteral("Die Datei „%1“ enthält keine Wertepaare.").arg(Shown(path));
}

QString BadMark(const QString& path, int row, const QString& mark, const QString& column) {
    // Path and column fill %1 and %2 together, then the row takes %3 and the mark %4.
    return QStringLiteral("Die Datei „%1“ wurde nicht geöffnet: In der Spalte „%2“ steht für Paar %3 „%4“; "
                          "dort steht 1 (ausgeschlossen) oder 0 (einbezogen).")
        .arg(Shown(path), column)
        .arg(row)
        .arg(mark);
}

QString SymbolicLink(const QString& path) {
    return QStringLiteral("Die Datei „%1“ ist eine symbolische Verknüpfung; gespeichert wird nur unter einem echten "
                          "Dateinamen.")
        .arg(Shown(path));
}

QString CannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2").arg(Shown(path), reason);
}

QString Gone(const QString& path) {
    return QStringLiteral("Die Datei „%1“ gibt es nicht mehr; sie wird aus der Liste der zuletzt geöffneten Dateien "
                          "entfernt.")
        .arg(Shown(path));
}

}  // namespace file_messages
