/*
 * Loads a whole file into memory, up to a size the caller sets. The path is first turned into the
 * bytes the file system knows; the file is then checked by name, opened, checked again through its
 * descriptor and read until a read returns nothing. Each failure leaves as a finished message.
 */
#include "ui/data_io/file_reading.h"

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/data_io/file_messages.h"

namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        // A failed open leaves -1 here, which must not be closed.
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

QByteArray SystemPath(const QString& path) {
    constexpr QChar Replacement(0xFFFD);
    const QByteArray encoded = QFile::encodeName(path);
    if (!path.contains(Replacement)) return encoded;
    struct stat status {};
    if (::lstat(encoded.constData(), &status) == 0) return encoded;  // a name that really holds U+FFFD
    // An absolute path splits into an empty first part and its names, so the loop's slashes
    // rebuild it unchanged.
    const QStringList parts = path.split(u'/');
    QByteArray resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) resolved += '/';
        const QString& part = parts[i];
        QByteArray bytes = QFile::encodeName(part);
        if (part.contains(Replacement)) {
            // resolved is empty only for the first part of a relative path, which is looked up in
            // the current directory; otherwise it ends in a slash and already holds the real bytes
            // of the folders above.
            DIR* folder = ::opendir(resolved.isEmpty() ? "." : resolved.constData());
            QByteArray match;
            int matches = 0;
            while (folder) {
                const dirent* entry = ::readdir(folder);
                if (!entry) break;
                if (QFile::decodeName(entry->d_name) == part) {
                    // Copied, because the next readdir may overwrite the entry.
                    match = entry->d_name;
                    ++matches;
                }
            }
            if (folder) ::closedir(folder);
            if (matches == 1) bytes = match;
        }
        resolved += bytes;
    }
    return resolved;
}

Outcome<QByteArray> ReadFileBytes(const QString& path, qint64 limit) {
    const QByteArray name = SystemPath(path);
    struct stat status {};
    // stat follows links, so a link to a regular file is read like the file itself.
    if (::stat(name.constData(), &status) != 0) return Failure{file_messages::CannotRead(path, file_messages::Reason(errno))};
    if (S_ISDIR(status.st_mode)) return Failure{file_messages::CannotRead(path, file_messages::Reason(EISDIR))};
    if (!S_ISREG(status.st_mode)) return Failure{file_messages::NotRegular(path)};
    if (status.st_size > limit) return Failure{file_messages::TooLarge(path)};

    const Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return Failure{file_messages::CannotRead(path, file_messages::Reason(errno))};
    if (::fstat(file.fd, &status) != 0) return Failure{file_messages::CannotRead(path, file_messages::Reason(errno))};
    if (!S_ISREG(status.st_mode)) return Failure{file_messages::NotRegular(path)};

    // A file that grows while it is read is read only up to one byte beyond
    // the limit, which refuses it.
    QByteArray bytes(static_cast<qsizetype>(std::min<qint64>(status.st_size, limit) + 1), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        // A read into no room would return 0 and pass for the end of the file, so the buffer grows
        // first. A file of 100 bytes gets 101 at the start and needs no growth; one reported as
        // empty starts with 1 and doubles, up to limit + 1.
        if (filled == bytes.size()) {
            if (filled > limit) return Failure{file_messages::TooLarge(path)};
            bytes.resize(std::min<qint64>(2 * filled, limit + 1));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0) {
            // A signal interrupted the read before it got anything; it is simply repeated.
            if (errno == EINTR) continue;
            return Failure{file_messages::CannotRead(path, file_messages::Reason(errno))};
        }
        if (got == 0) break;
        filled += got;
    }
    if (filled > limit) return Failure{file_messages::TooLarge(path)};
    // Drops the tail of the buffer that no read has filled.
    bytes.truncate(static_cast<qsizetype>(filled));
    return bytes;
}
