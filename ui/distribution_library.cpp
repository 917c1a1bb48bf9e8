#include "ui/distribution_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

namespace distribution_library {

namespace {

std::optional<QStringList> chosenFolders;
const engine::Distributions* loaded = nullptr;
QList<QByteArray> trusted;  // besides the build's own, for tests

// The library is some megabytes; a file far outside that is not it.
constexpr qint64 MinimumBytes = 4 * 1024;
constexpr qint64 MaximumBytes = 512 * 1024 * 1024;

QStringList Folders() {
    if (chosenFolders) return *chosenFolders;
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir(program).filePath(QStringLiteral(REGRESSION_DISTRIBUTIONS_FROM_PROGRAM))};
}

Failure Fail(const QString& reason) {
    return {QStringLiteral("Die t-Verteilung konnte nicht geladen werden: %1").arg(reason)};
}

// Why the file is not a shared library this program can load, or empty. The
// loader maps every segment the headers name; a truncated file would fault
// (SIGBUS) where a segment lies beyond its end, and a foreign one would be
// refused only after its code was mapped. So the headers are checked first:
// a regular file of a plausible size, 64-bit ELF of this byte order, a
// shared object for this machine, every header and segment inside the file.
QString Unloadable(const QString& path, QByteArray& bytes) {
    const QFileInfo info(path);
    const QString name = QStringLiteral("„%1“").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    if (!info.isFile()) return QStringLiteral("%1 ist keine gewöhnliche Datei.").arg(name);
    if (info.size() < MinimumBytes || info.size() > MaximumBytes)
        return QStringLiteral("%1 hat nicht die Größe der Bibliothek (%2 Bytes).").arg(name).arg(info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("%1 lässt sich nicht lesen.").arg(name);
    bytes = file.readAll();
    const QString foreign = QStringLiteral("%1 ist keine Bibliothek für dieses System.").arg(name);
    Elf64_Ehdr header{};
    if (bytes.size() < qsizetype(sizeof header)) return foreign;
    std::memcpy(&header, bytes.constData(), sizeof header);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != (littleEndian ? ELFDATA2LSB : ELFDATA2MSB) || header.e_type != ET_DYN ||
        header.e_machine != ThisMachine() || header.e_phentsize != sizeof(Elf64_Phdr))
        return foreign;
    const auto size = static_cast<quint64>(bytes.size());
    const QString damaged = QStringLiteral("%1 ist beschädigt oder unvollständig.").arg(name);
    if (header.e_phoff > size || header.e_phnum > (size - header.e_phoff) / sizeof(Elf64_Phdr)) return damaged;
    if (header.e_shnum > 0 &&
        (header.e_shoff > size || header.e_shentsize != sizeof(Elf64_Shdr) ||
         header.e_shnum > (size - header.e_shoff) / sizeof(Elf64_Shdr)))
        return damaged;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.constData() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            return damaged;
    }
    return QString();
}

}  // namespace

// The machine this program was built for, as the ELF header names it.
Elf64_Half ThisMachine() {
#if defined(__x86_64__)
    return EM_X86_64;
#elif defined(__aarch64__)
    return EM_AARCH64;
#elif defined(__powerpc64__)
    return EM_PPC64;
#elif defined(__riscv)
    return EM_RISCV;
#elif defined(__s390x__)
    return EM_S390;
#else
    return EM_NONE;
#endif
}

void SetFolders(const QStringList& folders) {
    chosenFolders = folders;
    loaded = nullptr;  // looked for anew
}

Outcome<const engine::Distributions*> Distribution() {
    if (loaded) return loaded;
    Outcome<const engine::Distributions*> load = Load(Folders());
    if (load) loaded = *load;
    return load;
}

namespace {

// The library's bytes in a sealed file of this process alone, loaded from
// there: what was checked is what runs, and the file on disk may later be
// replaced or overwritten without reaching the program (an overwrite of a
// mapped file ends it with SIGBUS).
void* LoadPrivateCopy(const QByteArray& bytes, QString& error) {
    const int fd = memfd_create("regression-distributions", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return nullptr;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return nullptr;
        }
        written += n;
    }
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    const QByteArray name = QStringLiteral("/proc/self/fd/%1").arg(fd).toLatin1();
    // The descriptor stays open with the library: the loader knows a loaded
    // library by its path, and another copy under a reused descriptor's
    // number would be taken for this one.
    void* handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QString::fromLocal8Bit(dlerror());
        ::close(fd);
    }
    return handle;
}

bool Trusted(const QByteArray& bytes) {
    const QByteArray sum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return BuiltChecksums().contains(sum) || trusted.contains(sum);
}

}  // namespace

void Trust(const QByteArray& sha256) { trusted << sha256.toLower(); }

Outcome<const engine::Distributions*> Load(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral(REGRESSION_DISTRIBUTIONS_FILE));
        if (!QFileInfo::exists(path)) continue;
        QByteArray bytes;
        if (const QString reason = Unloadable(path, bytes); !reason.isEmpty()) return Fail(reason);
        // Right headers are not a whole library: a damaged code or dynamic
        // section would end the program in the loader or at the first call.
        if (!Trusted(bytes))
            return Fail(QStringLiteral("„%1“ ist nicht die Bibliothek dieses Programms: ihre Prüfsumme weicht ab, "
                                       "sie ist beschädigt oder ersetzt. Eine Neuinstallation stellt sie wieder her.")
                            .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        QString error;
        void* library = LoadPrivateCopy(bytes, error);  // stays loaded: nothing unloads it
        if (!library) return Fail(error);
        using Entry = const engine::Distributions* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(library, engine::DistributionsEntryPoint));
        if (!entry)
            return Fail(QStringLiteral("„%1“ hat keinen Einstiegspunkt %2.")
                     .arg(QDir::toNativeSeparators(path), QString::fromLatin1(engine::DistributionsEntryPoint)));
        const engine::Distributions* table = entry();
        if (!table || !table->upperQuantile || !table->upperTail || !table->fUpperQuantile || !table->fUpperTail ||
            !table->normalQuantile || !table->nonCentralTCdf || !table->plotNormalQuantile)
            return Fail(QStringLiteral("„%1“ liefert keine vollständige Tabelle der Verteilung.")
                            .arg(QDir::toNativeSeparators(path)));
        return table;
    }
    return Fail(QStringLiteral("Die Datei %1 fehlt.").arg(QStringLiteral(REGRESSION_DISTRIBUTIONS_FILE)));
}

}  // namespace distribution_library
