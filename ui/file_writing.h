#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes through QSaveFile: the old file stays untouched unless
// the whole new one was written. Empty on success, else the German message.
QString WriteFileSafely(const QString& path, const QByteArray& bytes);
