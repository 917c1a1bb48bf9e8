#include "ui/file_writing.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <unistd.h>

#include "ui/file_messages.h"

namespace {

// Qt's own check of an existing file blames the file for a read-only file
// system ("ist nicht schreibbar"); asking the system first gives the reason
// itself. A new file needs a writable folder.
int WritePermissionError(const QString& path) {
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.exists() ? info.absoluteFilePath() : info.absolutePath());
    if (info.isDir()) return EISDIR;
    if (::access(target.constData(), W_OK) != 0) return errno;
    return 0;
}

}  // namespace

int WriteAllBytes(QIODevice& device, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 step = device.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) return errno ? errno : EIO;
        written += step;
    }
    return 0;
}

QString WriteFileSafely(const QString& path, const QByteArray& bytes) {
    if (const int error = WritePermissionError(path))
        return file_messages::CannotWrite(path, file_messages::Reason(error));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file_messages::CannotWrite(path, file_messages::Reason(errno ? errno : EIO));
    int error = WriteAllBytes(file, bytes);
    // A disk that fills up may say so only when the data reach it.
    if (!error && ::fsync(file.handle()) != 0) error = errno;
    if (error) {
        file.cancelWriting();
        return file_messages::CannotWrite(path, file_messages::Reason(error));
    }
    errno = 0;
    if (!file.commit()) return file_messages::CannotWrite(path, file_messages::Reason(errno ? errno : EIO));
    return QString();
}
