#pragma once
// Every file the program writes (pairs, PNG, SVG, PDF) goes through here: a
// save either succeeds whole or changes nothing, and says which.

#include <QByteArray>
#include <QString>
#include <functional>

#include "ui/data_io/outcome.h"

class QIODevice;

// Writes all bytes to the device, checking every write. 0 when all were
// written, else the errno of the write that failed (EIO where the device
// set none).
int WriteAllBytes(QIODevice& device, const QByteArray& bytes);

// Writes the bytes to a new file beside the target, checking every write and
// syncing them to the disk before the new file takes the old one's place
// (which keeps its permissions). On any failure the save is cancelled: an
// old file stays byte for byte, a new one is not left behind. A name that is
// a symbolic link, or becomes one during the save, is refused and nothing is
// written where it points. A temporary file left by a save killed before the
// program started is removed. On failure the German message with the whole
// path and the reason.
Outcome<> WriteFileSafely(const QString& path, const QByteArray& bytes);

// Called in every save just before the new file takes the target's name,
// for a test to swap a link in; none by default.
void SetBeforeRename(std::function<void()> hook);
