// The statistics window through its widgets: its rows after a calculation
// and the calculators' answers, the level, staleness, the copy; and the
// confidence band from the chart's menu.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <cmath>
#include <QTemporaryDir>
#include <QTest>

#include "engine/engine.h"
#include "known_answers.h"
#include "qt_test_main.h"
#include "ui/platform/tlineseries.h"
#include "ui/statistics_window.h"
#include "window_fixture.h"

class StatisticsWindowTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    void FitNorris() {
        FillRows(36, [](int column, int row) {
            return QString::fromUtf8(known_answers::NorrisData[row - 1][column == 0 ? 1 : 0]);
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(reports.empty());
    }

    // The value shown beside a row's name, empty where there is no row.
    static QString Value(StatisticsWindow* window, const QString& name) {
        QTableWidget* table = window->findChild<QTableWidget*>(QStringLiteral("StatisticsTable"));
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == name) return table->item(row, 1)->text();
        return QString();
    }

    static QString Centre(StatisticsWindow* window, const QString& name) {
        QTableWidget* table = window->findChild<QTableWidget*>(QStringLiteral("StatisticsTable"));
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == name) return table->item(row, 2)->text();
        return QString();
    }

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // The planted outlier (pair 6) and the far point (pair 11): their
    // diagnostics bold and tinted with the reason in the tooltip, the others
    // plain, and the plot marks the same two points.
    void diagnosticsMarkWhatDrawsAttention() {
        const char* xs[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "30"};
        const char* ys[] = {"2,1", "3,9", "6,2", "7,8", "10,1", "25", "14,2", "15,8", "18,1", "20,2", "55"};
        FillRows(11, [&](int column, int row) { return QString::fromLatin1(column == 0 ? xs[row - 1] : ys[row - 1]); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        StatisticsWindow* window = OpenStatistics();
        QTableView* table = window->ResidualTable();
        const auto cell = [table](int row, int column, int role = Qt::DisplayRole) {
            return table->model()->index(row, column).data(role);
        };
        QCOMPARE(table->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("stud. Residuum"));
        QCOMPARE(cell(5, 4).toString(), QStringLiteral("1,888814E+01"));
        QVERIFY(cell(5, 4, Qt::FontRole).value<QFont>().bold());
        QVERIFY(cell(5, 4, Qt::ToolTipRole).toString().contains(QStringLiteral("> 2")));
        QVERIFY(cell(10, 5, Qt::FontRole).value<QFont>().bold());
        QVERIFY(cell(10, 5, Qt::ToolTipRole).toString().contains(QStringLiteral("2p/n")));
        QVERIFY(!cell(0, 4, Qt::FontRole).value<QFont>().bold() && cell(0, 4, Qt::ToolTipRole).toString().isEmpty());
        QCPGraph* marked = window->Residuals().points->HighlightGraph();
        QVERIFY(marked && marked->dataCount() == 2);
        // The normal Q-Q plot as R's qqnorm and qqline draw it.
        const engine::NormalQuantilePlot& qq = window->Quantiles();
        QCOMPARE(qq.points.size(), std::size_t{11});
        QCOMPARE(qq.points.front().theoretical, -1.5932188180230502);
        QCOMPARE(qq.points.back().pair, 6);  // the outlier, largest
        QVERIFY(std::abs(qq.slope - 2.5008846662349815E-01) < 1e-13);
        QVERIFY(std::abs(qq.intercept + 2.9954021240102524E-01) < 1e-13);
        // Ctrl+A, Ctrl+C copies the whole table, a line a row.
        table->setFocus();
        table->selectAll();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[5].split(u'\t').size(), 7);
        QCOMPARE(lines[5].split(u'\t')[4], QStringLiteral("1,888814E+01"));
    }

    void rowsFollowTheMainWindow() {
        QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
        auto* window = form->findChild<StatisticsWindow*>(QStringLiteral("StatisticsWindow"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->Table()->rowCount(), 0);  // empty before the first calculation
        FitNorris();
        const struct {
            const char *name, *value;
        } rows[] = {{"n", "36"},
                    {"Freiheitsgrade", "34"},
                    {"Vertrauensniveau", "95 %"},
                    {"t-Quantil", "2,032245E+00"},
                    {"a: Konfidenzintervall", "[1,001243E+00; 1,002990E+00]"},
                    {"b: Konfidenzintervall", "[-7,354667E-01; 2,108205E-01]"},
                    {"a: p-Wert", "4,654041E-90"},
                    {"r", "0,999997"}};
        for (const auto& row : rows) QCOMPARE(Value(window, QString::fromUtf8(row.name)), QString::fromUtf8(row.value));
        QVERIFY(Value(window, QStringLiteral("y(x): Konfidenzintervall")).isEmpty());
        QCOMPARE(window->ResidualTable()->model()->rowCount(), 36);
        // An answer of the upper calculator brings its two rows.
        testing_support::TypeInto(form->Edit1, QStringLiteral("500"));
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QVERIFY(Value(window, QStringLiteral("y(x): Konfidenzintervall")).startsWith(u'['));
        QVERIFY(Value(window, QStringLiteral("y(x): Prognoseintervall")).startsWith(u'['));
        // Another level, another quantile.
        window->LevelBox()->setCurrentIndex(2);
        QCOMPARE(Value(window, QStringLiteral("Vertrauensniveau")), QStringLiteral("99 %"));
        QVERIFY(Value(window, QStringLiteral("t-Quantil")) != QStringLiteral("2,032245E+00"));
        // Stale with the main window, current again with it.
        TypeCell(0, 1, QStringLiteral("0,3"));
        QVERIFY(window->StaleLabel()->isVisibleTo(window) && !window->Table()->isEnabled());
        Grid()->UndoStack()->undo();
        QVERIFY(!window->StaleLabel()->isVisibleTo(window) && window->Table()->isEnabled());
        // The copy: what it is of (the evaluation, the date, the model, n,
        // the level), then the table as tab-separated lines.
        QApplication::clipboard()->clear();
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text().contains(QStringLiteral("kopieren"))) button->click();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(QStringLiteral("Auswertung\tKennzahlen und Intervalle\nErstellt\t")) &&
                     copied.contains(QStringLiteral("\nEinstellungen\tVertrauensniveau 99 %\nn\t36\nFreiheitsgrade\t34\n")),
                 qPrintable(copied));
    }

    // The x read back from y: Fieller's interval while the slope is
    // significant at the level, words where it is not; the centre column
    // beside; the residual plot writes numbers as the main chart does.
    void xFromYAtEveryLevel() {
        const char* ys[] = {"0,10", "0,52", "0,71", "1,38", "1,29"};
        FillRows(5, [&ys](int column, int row) { return column == 0 ? QString::number(row - 1) : QString::fromUtf8(ys[row - 1]); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
        auto* window = form->findChild<StatisticsWindow*>(QStringLiteral("StatisticsWindow"));
        testing_support::TypeInto(form->Edit3, QStringLiteral("0,8"));
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        const QString row = QStringLiteral("x(y): Prognoseintervall");
        QCOMPARE(Value(window, row), QStringLiteral("[-4,422325E-01; 4,442233E+00]"));
        QCOMPARE(Centre(window, row), QStringLiteral("x̂ = 2,000000E+00"));
        window->LevelBox()->setCurrentIndex(2);  // 99 %: g = 1,12
        QCOMPARE(Value(window, row), QString::fromUtf8(engine::UnboundedSet));
        QVERIFY(Centre(window, row).isEmpty());
        QVERIFY(Centre(window, QStringLiteral("a: Konfidenzintervall")).contains(QStringLiteral(" ± ")));
        QVERIFY(reports.empty());
        window->ResidualPlot()->replot();
        QVERIFY2(window->ResidualPlot()->yAxis->tickVectorLabels().join(u' ').contains(u','),
                 qPrintable(window->ResidualPlot()->yAxis->tickVectorLabels().join(u' ')));
    }

    // An answer at the end of the extended range: one box from the
    // calculator, none from the window, whose figures are written from their
    // own values.
    void answersAtTheEndOfTheRange() {
        FillRows(10, [](int column, int row) {
            return column == 0 ? QString::number(row) : QString::number(row * 0.5 + (row % 3) * 0.01, 'f', 2).replace(u'.', u',');
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
        auto* window = form->findChild<StatisticsWindow*>(QStringLiteral("StatisticsWindow"));
        testing_support::TypeInto(form->Edit1, QStringLiteral("1e4932"));
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QVERIFY(Value(window, QStringLiteral("y(x): Prognoseintervall")).contains(QStringLiteral("E+4931")));
        testing_support::TypeInto(form->Edit1, QStringLiteral("1e4940"));  // no extended value: the text's error
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QCOMPARE(static_cast<int>(reports.size()), 1);
        window->LevelBox()->setCurrentIndex(3);
        QCOMPARE(static_cast<int>(reports.size()), 1);
    }

    // The band is off until asked for, then two lines beside the line.
    void confidenceBandOnRequest() {
        FitNorris();
        QCOMPARE(form->BandLower()->Count(), 0);
        form->BandAction()->setChecked(true);
        QVERIFY(form->BandLower()->Count() > 2);
        QCOMPARE(form->BandUpper()->Count(), form->BandLower()->Count());
        QVERIFY(form->BandUpper()->YValue(0) > form->BandLower()->YValue(0));
        form->BandAction()->setChecked(false);
        QCOMPARE(form->BandLower()->Count(), 0);
    }

    // Without the distribution library nothing ends the program: the
    // band and the statistics window each say why once and step back, and
    // the results keep their state (an undo back to the fitted table makes
    // them current, and they copy).
    void withoutTheLibraryEverythingElseWorks() {
        FitNorris();
        QTemporaryDir empty;
        distribution_library::SetFolders({empty.path()});
        const QString missing =
            QStringLiteral("Die t-Verteilung konnte nicht geladen werden: Die Datei libregression-distributions.so fehlt.");
        form->BandAction()->setChecked(true);
        QCOMPARE(LastReport(), missing);
        QVERIFY(!form->BandAction()->isChecked());
        reports.clear();
        TypeCell(0, 1, QStringLiteral("0,3"));
        Grid()->UndoStack()->undo();  // current again: the band is not asked for
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(reports.empty());
        QTest::keyClick(form.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(LastReport(), missing);
        QVERIFY(!form->findChild<StatisticsWindow*>()->isVisible());
        reports.clear();
        QTest::mouseClick(form->Button1, Qt::LeftButton);  // the closed window is not asked again
        QVERIFY(reports.empty());
        QApplication::clipboard()->clear();
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("a\t1,002117E+00")));
        // The band asked for while the results are stale is first drawn
        // when an undo makes them current: it steps back there.
        TypeCell(0, 1, QStringLiteral("0,3"));
        reports.clear();
        form->BandAction()->setChecked(true);
        QVERIFY(reports.empty());
        Grid()->UndoStack()->undo();
        QCOMPARE(LastReport(), missing);
        QVERIFY(!form->BandAction()->isChecked());
        QCOMPARE(form->BandLower()->Count(), 0);
    }
};

REGRESSION_TEST_MAIN(StatisticsWindowTest)

#include "statistics_window_test.moc"
