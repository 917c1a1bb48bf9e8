/*
 * Builds German one-sentence messages for failed reads and writes, each naming the file by its
 * last path component only.
 */
#include "ui/file_messages.h"

#include <QFileInfo>

namespace file_messages {

namespace {

QString Name(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

// Both texts go into one arg call, so a "%2" inside a file name is not replaced by the reason.
QString CannotRead(const QString& path, const QString& reason) {
    return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(Name(path), reason);
}

// Whole-number division: 16777216 bytes give 16, and a limit between whole MiB would show rounded
// down.
QString TooLarge(const QString& path) {
    return QStringLiteral("Die Datei „%1“ ist größer als %2 MiB und wird nicht geöffnet.")
        .arg(Name(path))
        .arg(MaxPairsFileBytes / (1024 * 1024));
}

QString NotText(const QString& path) {
    return QStringLiteral("Die Datei „%1“ ist keine Textdatei (UTF-8) und wird nicht geöffnet.").arg(Name(path));
}

QString NoPairs(const QString& path) {
    return QStringLiteral("Die Datei „%1“ enthält keine Wertepaare.").arg(Name(path));
}

QString CannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2").arg(Name(path), reason);
}

}  // namespace file_messages
