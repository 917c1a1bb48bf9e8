// The t distribution's library as the window loads it: from the first
// folder that holds it, with the German message when none does or the file
// is no such library.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <stdexcept>

#include "qt_test_main.h"
#include "ui/student_t_module.h"

class StudentTModuleTest : public QObject {
    Q_OBJECT

    static QString FailureOf(const QStringList& folders) {
        try {
            student_t_module::Load(folders);
        } catch (const std::runtime_error& error) {
            return QString::fromStdString(error.what());
        }
        return QString();
    }

private slots:
    void loadsFromTheFirstFolderThatHoldsIt() {
        QTemporaryDir empty;
        const engine::StudentT& t = student_t_module::Load({empty.path(), QStringLiteral(STUDENT_T_FOLDER)});
        mpfr_t tail, quantile;
        mpfr_inits2(128, tail, quantile, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_d(tail, 0.025, MPFR_RNDN);
        t.upperQuantile(quantile, 1, tail);  // one degree of freedom: tan(0.475·π)
        QVERIFY(qAbs(mpfr_get_d(quantile, MPFR_RNDN) - 12.706204736174707) < 1e-12);
        mpfr_clears(tail, quantile, static_cast<mpfr_ptr>(nullptr));
    }

    void failuresAreNamedInGerman() {
        QTemporaryDir empty, broken;
        QFile garbage(broken.filePath(QStringLiteral("libregression-student-t.so")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("keine Bibliothek");
        garbage.close();
        QCOMPARE(FailureOf({empty.path()}),
                 QStringLiteral("Die t-Verteilung konnte nicht geladen werden: Die Datei libregression-student-t.so fehlt."));
        const QString unreadable = FailureOf({broken.path()});
        QVERIFY2(unreadable.startsWith(QStringLiteral("Die t-Verteilung konnte nicht geladen werden: ")) &&
                     unreadable.contains(garbage.fileName()),
                 qPrintable(unreadable));
    }
};

REGRESSION_TEST_MAIN(StudentTModuleTest)
#include "student_t_module_test.moc"
