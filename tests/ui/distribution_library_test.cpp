// The distribution library as the window loads it: from the first
// folder that holds it, with the German message when none does or the file
// is no such library.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include "qt_test_main.h"
#include "ui/distribution_library.h"

class DistributionLibraryTest : public QObject {
    Q_OBJECT

    static QString FailureOf(const QStringList& folders) { return distribution_library::Load(folders).Message(); }

private slots:
    void loadsFromTheFirstFolderThatHoldsIt() {
        QTemporaryDir empty;
        const Outcome<const engine::Distributions*> loaded = distribution_library::Load({empty.path(), QStringLiteral(DISTRIBUTIONS_FOLDER)});
        QVERIFY2(loaded, qPrintable(loaded.Message()));
        const engine::Distributions& t = **loaded;
        mpfr_t tail, quantile;
        mpfr_inits2(128, tail, quantile, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_d(tail, 0.025, MPFR_RNDN);
        t.upperQuantile(quantile, 1, tail);  // one degree of freedom: tan(0.475·π)
        QVERIFY(qAbs(mpfr_get_d(quantile, MPFR_RNDN) - 12.706204736174707) < 1e-12);
        mpfr_clears(tail, quantile, static_cast<mpfr_ptr>(nullptr));
    }

    void failuresAreNamedInGerman() {
        QTemporaryDir empty, broken;
        QFile garbage(broken.filePath(QStringLiteral("libregression-distributions.so")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("keine Bibliothek");
        garbage.close();
        QCOMPARE(FailureOf({empty.path()}),
                 QStringLiteral("Die t-Verteilung konnte nicht geladen werden: Die Datei libregression-distributions.so fehlt."));
        const QString unreadable = FailureOf({broken.path()});
        QVERIFY2(unreadable.startsWith(QStringLiteral("Die t-Verteilung konnte nicht geladen werden: ")) &&
                     unreadable.contains(garbage.fileName()),
                 qPrintable(unreadable));
    }

    // A damaged or foreign file is refused from its headers, before the
    // loader maps it (a truncated one would end the program with SIGBUS);
    // an entry point missing, or giving no table or a table with a null
    // field, is named. Each message names the file.
    void damagedAndForeignLibrariesAreRefused_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");  // the end of the message
        QTest::addColumn<bool>("trusted");     // its checksum taken, to reach the checks after it
        static QTemporaryDir made;
        const QString real = QStringLiteral(DISTRIBUTIONS_FOLDER "/libregression-distributions.so");
        const auto place = [&](const QString& name, const QByteArray& bytes) {
            QDir(made.path()).mkpath(name);
            QFile file(made.filePath(name + QStringLiteral("/libregression-distributions.so")));
            if (file.open(QIODevice::WriteOnly)) file.write(bytes);
            return made.filePath(name);
        };
        QFile library(real);
        if (!library.open(QIODevice::ReadOnly)) QFAIL("the library of the build cannot be read");
        const QByteArray bytes = library.readAll();
        QTest::newRow("truncated") << place(QStringLiteral("truncated"), bytes.left(bytes.size() / 2))
                                   << QStringLiteral("ist beschädigt oder unvollständig.") << false;
        // Right size and headers, its code overwritten: it would end the
        // program in the loader or at its first call.
        QByteArray damaged = bytes;
        for (qsizetype i = damaged.size() / 3; i < damaged.size() / 3 + 4096; ++i) damaged[i] = char(0xCC);
        QTest::newRow("damaged_code") << place(QStringLiteral("damaged_code"), damaged)
                                      << QStringLiteral("Eine Neuinstallation stellt sie wieder her.") << false;
        QByteArray otherMachine = bytes;
        otherMachine[18] = char(EM_AARCH64 == distribution_library::ThisMachine() ? EM_X86_64 : EM_AARCH64);
        otherMachine[19] = 0;
        QTest::newRow("other_machine") << place(QStringLiteral("other_machine"), otherMachine)
                                       << QStringLiteral("ist keine Bibliothek für dieses System.") << false;
        QTest::newRow("too_small") << place(QStringLiteral("too_small"), bytes.left(1000))
                                   << QStringLiteral("hat nicht die Größe der Bibliothek (1000 Bytes).") << false;
        QDir(made.path()).mkpath(QStringLiteral("folder/libregression-distributions.so"));
        QTest::newRow("a_folder") << made.filePath(QStringLiteral("folder")) << QStringLiteral("ist keine gewöhnliche Datei.")
                                  << false;
        // A real shared library of the system's, without the entry point.
        QFile gmp(QStringLiteral("/usr/lib/x86_64-linux-gnu/libgmp.so.10"));
        if (gmp.open(QIODevice::ReadOnly))
            QTest::newRow("no_entry_point") << place(QStringLiteral("no_entry_point"), gmp.readAll())
                                            << QStringLiteral("hat keinen Einstiegspunkt regression_distributions.")
                                            << true;
        QTest::newRow("null_table") << QStringLiteral(STAND_INS "/null_table")
                                    << QStringLiteral("liefert keine vollständige Tabelle der Verteilung.") << true;
        QTest::newRow("null_field") << QStringLiteral(STAND_INS "/null_field")
                                    << QStringLiteral("liefert keine vollständige Tabelle der Verteilung.") << true;
    }
    void damagedAndForeignLibrariesAreRefused() {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QFETCH(bool, trusted);
        if (trusted) {
            QFile file(QDir(folder).filePath(QStringLiteral("libregression-distributions.so")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            distribution_library::Trust(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        const QString message = FailureOf({folder});
        QVERIFY2(message.startsWith(QStringLiteral("Die t-Verteilung konnte nicht geladen werden: „")) &&
                     message.contains(folder) && message.endsWith(reason),
                 qPrintable(message));
    }

    // The program runs a private copy of what it checked: the file
    // overwritten afterwards reaches nothing (a mapped file overwritten
    // ends a program with SIGBUS).
    void aLaterOverwriteReachesNothing() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("libregression-distributions.so"));
        QVERIFY(QFile::copy(QStringLiteral(DISTRIBUTIONS_FOLDER "/libregression-distributions.so"), path));
        const Outcome<const engine::Distributions*> loaded = distribution_library::Load({folder.path()});
        QVERIFY2(loaded, qPrintable(loaded.Message()));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray zeros(file.size(), '\0');
            QCOMPARE(file.write(zeros), zeros.size());
        }
        mpfr_t p, z;
        mpfr_inits2(64, p, z, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_d(p, 0.975, MPFR_RNDN);
        (*loaded)->normalQuantile(z, p);
        QVERIFY(qAbs(mpfr_get_d(z, MPFR_RNDN) - 1.959963984540054) < 1e-12);
        mpfr_clears(p, z, static_cast<mpfr_ptr>(nullptr));
    }
};

REGRESSION_TEST_MAIN(DistributionLibraryTest)
#include "distribution_library_test.moc"
