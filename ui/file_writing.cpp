#include "ui/file_writing.h"

#include <QSaveFile>

#include "ui/file_messages.h"

QString WriteFileSafely(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file_messages::CannotWrite(path, file.errorString());
    return QString();
}
