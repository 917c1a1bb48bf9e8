// The method comparison as a user meets it: pairs typed, "Rechnen", Ctrl+M;
// the figures follow the settings and the pairs taken in, the plots show the
// pairs and the differences, and the report prints its rows and plots.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "qt_test_main.h"
#include "ui/method_comparison_window.h"
#include "ui/pair_exclusion.h"
#include "ui/platform/tlineseries.h"
#include "ui/report.h"
#include "window_fixture.h"

class MethodComparisonWindowTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT


private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // Sen's data: Passing–Bablok's figures by both rules, Deming beside
    // them, the plots, the copy and the report.
    void comparesTwoMethods() {
        const char* xs[] = {"1", "2", "3", "4", "10", "12", "18"};
        const char* ys[] = {"9", "15", "19", "20", "45", "55", "78"};
        FillRows(7, [&](int column, int row) { return QString::fromLatin1((column == 0 ? xs : ys)[row - 1]); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
        auto* window = form->findChild<MethodComparisonWindow*>(QStringLiteral("MethodComparisonWindow"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(Figure(window, QStringLiteral("Passing–Bablok: Steigung a")), QStringLiteral("4,000000E+00"));
        QCOMPARE(Figure(window, QStringLiteral("Passing–Bablok: a, 95 %-Konfidenzintervall (Regel von 1983)")),
                 QStringLiteral("[3,714286E+00; 4,375000E+00]"));
        window->RuleBox()->setCurrentIndex(1);
        QCOMPARE(Figure(window, QStringLiteral("Passing–Bablok: a, 95 %-Konfidenzintervall (Regel CLSI EP09 / mcr)")),
                 QStringLiteral("[3,750000E+00; 4,181818E+00]"));
        QCOMPARE(window->PairsPlot()->Series().front()->Count(), 7);
        QCOMPARE(window->PlotData().differences.size(), std::size_t{7});
        // A Deming error given on one side only is refused by name, the
        // figures stay.
        window->ErrorX()->setText(QStringLiteral("2"));
        emit window->ErrorX()->editingFinished();
        QVERIFY2(LastReport().contains(QStringLiteral("beide Fehler")), qPrintable(LastReport()));
        reports.clear();
        window->ErrorY()->setText(QStringLiteral("1"));
        emit window->ErrorY()->editingFinished();
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(Figure(window, QStringLiteral("Deming: λ = σ²_x / σ²_y")), QStringLiteral("4,000000E+00"));
        window->findChild<QPushButton*>()->click();
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\nDeming: λ = σ²_x / σ²_y\t4,000000E+00\n")));
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Auswertung\tMethodenvergleich\n")));
        // A pair left out stays out.
        form->StringGrid1->clearSelection();
        form->StringGrid1->selectionModel()->select(form->StringGrid1->Model()->index(6, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        form->Exclusion()->ExcludeAction()->trigger();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(window->PlotData().pairs.size(), std::size_t{6});
        // The report: a page with the rows, the settings and both plots.
        const Outcome<ReportContent> report = form->CurrentReport();
        QVERIFY(report);
        const auto part = std::find_if(report->parts.begin(), report->parts.end(), [](const ReportPart& p) {
            return p.title.startsWith(QStringLiteral("Methodenvergleich"));
        });
        QVERIFY(part != report->parts.end() && part->pageOfItsOwn && part->plots.size() == 2);
        QVERIFY(part->settings.contains(QStringLiteral("Regel CLSI EP09 / mcr")));
        QTemporaryDir folder;
        QFile pdf(folder.filePath(QStringLiteral("bericht.pdf")));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(*ReportPdf(*report));
        pdf.close();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf.fileName(), QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("Passing–Bablok: Steigung a")) &&
                     printed.contains(QStringLiteral("Bland–Altman: Bias (rot)")) &&
                     printed.contains(QStringLiteral("x (Methode 1)")),
                 qPrintable(printed.mid(printed.indexOf(QStringLiteral("Methodenvergleich")), 1500)));
    }
};

REGRESSION_TEST_MAIN(MethodComparisonWindowTest)
#include "method_comparison_window_test.moc"
