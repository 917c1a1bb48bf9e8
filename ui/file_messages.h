#pragma once
// Every message about a file, and the limit it names, in one place: the
// open and save paths and their tests use these.

#include <QString>
#include <QtGlobal>

// The largest file of pairs that is read.
inline constexpr qint64 MaxPairsFileBytes = 16 * 1024 * 1024;

namespace file_messages {

QString CannotRead(const QString& path, const QString& reason);
QString TooLarge(const QString& path);  // names MaxPairsFileBytes in MiB
QString NotText(const QString& path);
QString NoPairs(const QString& path);
QString CannotWrite(const QString& path, const QString& reason);

}  // namespace file_messages
