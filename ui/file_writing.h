#pragma once
// Every file the program writes (pairs, PNG, SVG, PDF) goes through here: a
// save either succeeds whole or changes nothing, and says which.

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes all bytes to the device, checking every write. 0 when all were
// written, else the errno of the write that failed (EIO where the device
// set none).
int WriteAllBytes(QIODevice& device, const QByteArray& bytes);

// Writes the bytes through QSaveFile, unbuffered, checking every write and
// syncing them to the disk before the new file takes the old one's place. On
// any failure the save is cancelled: an old file stays byte for byte, a new
// one is not left behind. Empty on success, else the German message with the
// whole path and the reason.
QString WriteFileSafely(const QString& path, const QByteArray& bytes);
