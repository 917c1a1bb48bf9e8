#include "ui/data_io/file_writing.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/data_io/file_messages.h"
#include "ui/data_io/file_reading.h"

namespace {

// The temporary file of a save sits beside its target under this mark, so
// that one left by a save that was killed is known as ours.
constexpr char TemporaryMark[] = ".regression-";
constexpr int TemporaryRandomChars = 6;
const std::time_t ProgramStart = std::time(nullptr);

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::function<void()> beforeRename;

bool IsOurTemporary(const QByteArray& name) {
    const qsizetype mark = name.lastIndexOf(TemporaryMark);
    return mark > 0 && name.size() - mark - qsizetype(sizeof TemporaryMark - 1) == TemporaryRandomChars;
}

// Temporary files of saves that were killed before this program started
// are removed; a running save's (ours or another instance's) is younger.
void RemoveLeftTemporaries(int folder) {
    const int copy = ::dup(folder);
    if (copy < 0) return;
    DIR* entries = ::fdopendir(copy);
    if (!entries) {
        ::close(copy);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (!IsOurTemporary(name)) continue;
        struct stat status {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid() || status.st_mtime >= ProgramStart)
            continue;
        ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

}  // namespace

void SetBeforeRename(std::function<void()> hook) { beforeRename = std::move(hook); }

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

// The file is written as a new file beside the target, in the target's
// folder opened once: created exclusively and never through a link, synced,
// and renamed over the target only once the target's name is checked again
// not to be a link. A link planted between the dialog and the rename is
// refused as one chosen in the dialog is, and nothing is ever written where
// a link points.
Outcome<> WriteFileSafely(const QString& path, const QByteArray& bytes) {
    using namespace file_messages;
    const QFileInfo info(path);
    const QByteArray system = SystemPath(info.absoluteFilePath());
    const qsizetype slash = system.lastIndexOf('/');
    const QByteArray folderName = slash <= 0 ? QByteArray("/") : system.left(slash);
    const QByteArray name = info.fileName().isEmpty() ? QByteArray() : system.mid(slash + 1);
    if (name.isEmpty()) return Failure{CannotWrite(path, Reason(EISDIR))};
    const Descriptor folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) return Failure{CannotWrite(path, Reason(errno == ENOTDIR ? ENOTDIR : errno))};

    // What stands under the name now: nothing, a file to replace, or what
    // is refused.
    struct stat target {};
    const bool exists = ::fstatat(folder.fd, name.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return Failure{CannotWrite(path, Reason(errno))};
    if (exists && S_ISLNK(target.st_mode)) return Failure{SymbolicLink(path)};
    if (exists && S_ISDIR(target.st_mode)) return Failure{CannotWrite(path, Reason(EISDIR))};
    if (exists && !S_ISREG(target.st_mode)) return Failure{NotRegular(path)};
    // The system's own answer, so that a read-only file system is named as
    // such, not blamed on the file.
    if (::faccessat(folder.fd, exists ? name.constData() : ".", W_OK, AT_EACCESS) != 0)
        return Failure{CannotWrite(path, Reason(errno))};

    RemoveLeftTemporaries(folder.fd);
    QByteArray temporary;
    Descriptor file;
    const mode_t mode = exists ? (target.st_mode & 07777) : 0666;  // a new file: as the umask says
    for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        temporary = name + TemporaryMark;
        for (int i = 0; i < TemporaryRandomChars; ++i)
            temporary += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        file.fd = ::openat(folder.fd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file.fd < 0 && errno != EEXIST) return Failure{CannotWrite(path, Reason(errno))};
    }
    if (file.fd < 0) return Failure{CannotWrite(path, Reason(EEXIST))};
    const auto fail = [&](int error) {
        ::unlinkat(folder.fd, temporary.constData(), 0);
        return Failure{CannotWrite(path, Reason(error))};
    };
    // An existing file keeps its permissions whatever the umask.
    if (exists && ::fchmod(file.fd, mode) != 0 && errno != EPERM) return fail(errno);
    {
        // Written through WriteAllBytes, every write checked; the descriptor
        // stays ours to sync and close.
        QFile out;
        errno = 0;
        if (!out.open(file.fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            return fail(errno ? errno : EIO);
        if (const int error = WriteAllBytes(out, bytes)) return fail(error);
    }
    // A disk that fills up may say so only when the data reach it.
    if (::fsync(file.fd) != 0) return fail(errno);
    if (::close(file.fd) != 0) {
        file.fd = -1;
        return fail(errno);
    }
    file.fd = -1;
    if (beforeRename) beforeRename();
    struct stat now {};
    if (::fstatat(folder.fd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(now.st_mode)) {
            ::unlinkat(folder.fd, temporary.constData(), 0);
            return Failure{SymbolicLink(path)};
        }
        if (!S_ISREG(now.st_mode)) return fail(S_ISDIR(now.st_mode) ? EISDIR : EEXIST);
    }
    if (::renameat(folder.fd, temporary.constData(), folder.fd, name.constData()) != 0) return fail(errno);
    ::fsync(folder.fd);  // the new name on the disk too; a failure here loses nothing
    return {};
}
