#pragma once
// Every message about a file, and the limit it names, in one place: the
// open and save paths and their tests use these. Each names the whole path,
// and every reason is the program's own German text for the error the
// system reported.

#include <QString>
#include <QtGlobal>

// The largest file of pairs that is read.
inline constexpr qint64 MaxPairsFileBytes = 16 * 1024 * 1024;

namespace file_messages {

// Why a call on a file failed, from its errno: disk full, no permission,
// read-only file system, folder missing, is a folder, too many symbolic
// links, file too large, not a regular file. For any other error the
// system's own text (strerror), and "Unbekannter Fehler" without an errno.
QString Reason(int error);

QString CannotRead(const QString& path, const QString& reason);
QString NotRegular(const QString& path);
QString TooLarge(const QString& path);  // names MaxPairsFileBytes in MiB
QString UnsupportedEncoding(const QString& path);
QString NoPairs(const QString& path);
// A mark of pairs left out that is neither 1 nor 0, named with its pair.
QString BadMark(const QString& path, int row, const QString& mark, const QString& column);
QString CannotWrite(const QString& path, const QString& reason);
// A save onto a symbolic link, which is never followed.
QString SymbolicLink(const QString& path);
// A file of the recently opened ones that is no longer there.
QString Gone(const QString& path);

}  // namespace file_messages
