// Saves that succeed whole or change nothing, and opens that answer at once:
// a device whose writes fail, a nearly full file system (a 64 KiB tmpfs,
// where the test runs as root), FIFOs and other files that are not regular.
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/engine.h"
#include "qt_test_main.h"
#include "ui/chart_export.h"
#include "ui/data_io/file_writing.h"
#include "ui/pairs_file_actions.h"
#include "window_fixture.h"

namespace {

// Takes the first `room` bytes, then fails as a full disk does.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 taken = std::min(length, room_ - written.size());
        if (taken <= 0) {
            errno = ENOSPC;
            return -1;
        }
        written.append(data, taken);
        return taken;
    }

private:
    qint64 room_;
};

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class FileFaultsTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    ChartExport* chart() const { return form->findChild<ChartExport*>(); }
    PairsFileActions* files() const { return form->findChild<PairsFileActions*>(); }

    void FillThousandPairs() {
        FillRows(1000, [](int column, int row) {
            return column == 0 ? QString::number(row) + QStringLiteral(",000000147") : QString::number(2 * row);
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }

    // What each kind of save writes, here written where there is room.
    QByteArray Expected(const QString& name, bool pairs) {
        const QString path = roomy.filePath(name);
        if (!(pairs ? files()->SavePairs(path) : chart()->SaveChart(path))) return QByteArray();
        return Contents(path);
    }

    QTemporaryDir roomy;

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // Every write is checked, however little the device took.
    void writeAllBytesReportsTheFailingWrite() {
        const QByteArray bytes(10000, 'x');
        for (qint64 room : {qint64(0), qint64(1), qint64(4096), qint64(9999)}) {
            FillingDevice device(room);
            QCOMPARE(WriteAllBytes(device, bytes), ENOSPC);
            QCOMPARE(device.written.size(), room);
        }
        FillingDevice roomyDevice(20000);
        QCOMPARE(WriteAllBytes(roomyDevice, bytes), 0);
        QCOMPARE(roomyDevice.written, bytes);
    }

    // A 64 KiB file system with 4 KiB free: every save that does not fit
    // fails with its reason, leaves an old file byte for byte and no new file
    // behind; every save that fits is whole.
    void nearlyFullDiskKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pairs");
        QTest::addColumn<bool>("replace");
        for (const char* name : {"paare.csv", "diagramm.png", "diagramm.svg", "diagramm.pdf"})
            for (bool replace : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1_%2").arg(name, replace ? "replace" : "new")))
                    << QString::fromLatin1(name) << (QByteArray(name).endsWith(".csv")) << replace;
    }
    void nearlyFullDiskKeepsTheOldFile() {
        QFETCH(QString, name);
        QFETCH(bool, pairs);
        QFETCH(bool, replace);
        if (geteuid() != 0) QSKIP("mounting the small tmpfs needs root; the failing device above tests the logic");
        QTemporaryDir mountPoint;
        if (::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("no tmpfs could be mounted here: %1").arg(qt_error_string(errno))));
        const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(mountPoint.path()).constData()); });

        FillThousandPairs();
        const QByteArray expected = Expected(name, pairs);
        QVERIFY(expected.size() > 4096);
        const QString path = QDir(mountPoint.path()).filePath(name);
        const QByteArray old("x;y\r\n1;2\r\n");
        if (replace) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        }
        QFile filler(QDir(mountPoint.path()).filePath(QStringLiteral("füller")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(60 * 1024, '\0'));
        filler.close();

        reports.clear();
        const bool saved = pairs ? files()->SavePairs(path) : chart()->SaveChart(path);
        if (saved) {  // it fitted: whole, and nothing said
            QCOMPARE(Contents(path), expected);
            QVERIFY(reports.empty());
            return;
        }
        QCOMPARE(reports.size(), std::size_t(1));
        QCOMPARE(reports[0].text, QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: Auf dem Datenträger "
                                                 "ist nicht genug Platz.")
                                      .arg(path));
        QCOMPARE(QFile::exists(path), replace);
        if (replace) QCOMPARE(Contents(path), old);
        QDir folder(mountPoint.path());
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden).size(), replace ? 2 : 1);  // no temporary file left
    }

    // A save never writes through a symbolic link: onto a link to a file
    // (planted by another user in a sticky folder, as in /tmp), a dangling
    // link, or a link swapped in while the file is written, it writes
    // nowhere and says why; the link and what it points to stay as they were.
    void savesRefuseSymbolicLinks() {
        FillRows(3, [](int column, int row) { return QString::number(10 * row + column); });
        QTemporaryDir dir;
        const QString shared = dir.filePath(QStringLiteral("gemeinsam"));
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString mine = dir.filePath(QStringLiteral("meine.csv"));
        const QByteArray precious("x;y\r\n5;6\r\n");
        QFile file(mine);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(precious) == precious.size());
        file.close();
        const QString planted = QDir(shared).filePath(QStringLiteral("paare.csv"));
        QVERIFY(QFile::link(mine, planted));
        if (geteuid() == 0)  // the link is another user's, as someone else would plant it
            QCOMPARE(::lchown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
        else
            qInfo("not root: the link is the test user's own");
        const QString dangling = QDir(shared).filePath(QStringLiteral("neu.csv"));
        const QString nowhere = dir.filePath(QStringLiteral("ziel.csv"));
        QVERIFY(QFile::link(nowhere, dangling));
        const auto refused = [](const QString& path) {
            return QStringLiteral("Die Datei „%1“ ist eine symbolische Verknüpfung; gespeichert wird nur unter einem "
                                  "echten Dateinamen.")
                .arg(path);
        };
        for (const QString& link : {planted, dangling}) {
            reports.clear();
            QVERIFY(!files()->SavePairs(link));
            QCOMPARE(LastReport(), refused(link));
        }
        QCOMPARE(Contents(mine), precious);
        QVERIFY(!QFile::exists(nowhere));
        QCOMPARE(QFileInfo(planted).symLinkTarget(), mine);
        // The file itself, chosen by its own name, is saved.
        QVERIFY(files()->SavePairs(mine));
        QVERIFY(Contents(mine).startsWith("x;y\r\n10;11\r\n"));

        // A link swapped in between the write and the rename.
        const QString swapped = QDir(shared).filePath(QStringLiteral("getauscht.csv"));
        SetBeforeRename([&] { QFile::link(mine, swapped); });
        const auto noHook = qScopeGuard([] { SetBeforeRename(nullptr); });
        const QByteArray before = Contents(mine);
        reports.clear();
        QVERIFY(!files()->SavePairs(swapped));
        QCOMPARE(LastReport(), refused(swapped));
        QCOMPARE(Contents(mine), before);
        QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);  // the links only
    }

    // A file whose name is not valid UTF-8 reaches the program with U+FFFD
    // in its name, as Qt decodes it: it opens, and a save replaces it rather
    // than writing a second file beside it.
    void namesThatAreNotUtf8() {
        QTemporaryDir dir;
        const QByteArray raw = QFile::encodeName(dir.path()) + "/L\xe4nge.csv";
        const QByteArray bytes("x;y\n1;2\n2;4,5\n3;6\n");
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
        const QString shown = QFile::decodeName(raw);
        QVERIFY(shown.contains(QChar(0xFFFD)));
        QVERIFY2(files()->OpenPairs(shown), qPrintable(LastReport()));
        QCOMPARE(form->StringGrid1->Cells(1, 2), QStringLiteral("4,5"));
        TypeCell(1, 2, QStringLiteral("5"));
        QVERIFY(files()->SavePairs(shown));
        int entries = 0;  // by the system's names: Qt's listing cannot stat them
        DIR* folder = ::opendir(QFile::encodeName(dir.path()).constData());
        while (const dirent* entry = ::readdir(folder)) entries += entry->d_name[0] != '.';
        ::closedir(folder);
        QCOMPARE(entries, 1);
        const int again = ::open(raw.constData(), O_RDONLY);
        QVERIFY(again >= 0);
        char read[64] = {};
        const ssize_t got = ::read(again, read, sizeof read - 1);
        ::close(again);
        QVERIFY(got > 0 && QByteArray(read, got).contains("2;5"));
    }

    // A temporary file of a save killed before the program started is
    // removed by the next save into its folder; anything else stays.
    void leftTemporaryFilesAreRemoved() {
        FillRows(3, [](int column, int row) { return QString::number(10 * row + column); });
        QTemporaryDir dir;
        const auto make = [&](const QString& name, qint64 age) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly)) return;
            file.write("halb");
            file.flush();
            file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
        };
        make(QStringLiteral("paare.csv.regression-a1B2c3"), 3600);   // killed an hour ago
        make(QStringLiteral("andere.csv.regression-x9Y8z7"), 3600);  // of another name, ours too
        make(QStringLiteral("paare.csv.a1B2c3"), 3600);              // not ours
        make(QStringLiteral("paare.csv.regression-d4E5f6"), -60);     // younger than the program
        QVERIFY(files()->SavePairs(dir.filePath(QStringLiteral("paare.csv"))));
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QCOMPARE(left, (QStringList{"paare.csv", "paare.csv.a1B2c3", "paare.csv.regression-d4E5f6"}));
    }

    // A FIFO, a socket or a device is refused at once, without waiting for a
    // writer; the table stays as it was.
    void openRefusesWhatIsNotARegularFile() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString socketPath = dir.filePath(QStringLiteral("socket.csv"));
        const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path);
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const auto closeSocket = qScopeGuard([&] { ::close(socketFd); });
        FillRows(3, [](int column, int row) { return QString::number(10 * row + column); });
        const int undoSteps = form->StringGrid1->UndoStack()->count();
        for (const QString& path : {fifo, socketPath, QStringLiteral("/dev/null")}) {
            reports.clear();
            QVERIFY(!files()->OpenPairs(path));
            QCOMPARE(LastReport(),
                     QStringLiteral("Die Datei „%1“ ist keine gewöhnliche Datei und wird nicht geöffnet.").arg(path));
        }
        QCOMPARE(form->StringGrid1->Cells(0, 1), QStringLiteral("10"));
        QCOMPARE(form->StringGrid1->UndoStack()->count(), undoSteps);
        // A folder and a loop of links name their reasons in German.
        const QString loop = dir.filePath(QStringLiteral("schleife.csv"));
        QVERIFY(QFile::link(loop, loop));
        const struct {
            QString path;
            const char* reason;
        } rows[] = {{dir.path(), "Das ist ein Ordner"},
                    {loop, "Zu viele symbolische Verknüpfungen"},
                    {dir.filePath(QStringLiteral("fehlt.csv")), "Die Datei oder ihr Ordner existiert nicht"}};
        for (const auto& row : rows) {
            QVERIFY(!files()->OpenPairs(row.path));
            QCOMPARE(LastReport(), QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2.")
                                       .arg(row.path, QString::fromUtf8(row.reason)));
        }
    }
};

REGRESSION_TEST_MAIN(FileFaultsTest)

#include "file_faults_test.moc"
