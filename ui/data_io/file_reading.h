#pragma once

#include <QByteArray>
#include <QString>

#include "ui/data_io/outcome.h"

// The bytes of a regular file of at most limit bytes, or the German message
// that says why it cannot be read. Only a regular file is opened for
// reading: a FIFO, a socket or a device is refused without it, so that no
// open or read can wait for a writer. The file is opened non-blocking and
// checked again once open, in case it was replaced in between, and read in
// pieces up to one byte beyond the limit.
Outcome<QByteArray> ReadFileBytes(const QString& path, qint64 limit);

// The path as the system names it. A name that is not valid UTF-8 (an old
// "L\xe4nge.csv") reaches the program from a dialog or a drop with U+FFFD
// in place of its bytes, and Qt cannot give the bytes back; such a part of
// the path is the one entry of its folder that reads so, where there is
// exactly one, else it stays as UTF-8.
QByteArray SystemPath(const QString& path);
