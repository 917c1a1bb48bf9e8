// Pairs left out of the fit as a user leaves them out: "Paar ausschließen"
// and "Paar einbeziehen" on the selected rows, Ctrl+E; the fit of the rest
// equals the fit of the rest typed alone, whatever an excluded row holds;
// too few left in stops before anything changes; undo, currency, the chart,
// the statistics window, the copy, the report, the file and "Rücksetzen".
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QToolTip>

#include "qt_test_main.h"
#include "ui/calibration_window.h"
#include "ui/model_actions.h"
#include "ui/pair_exclusion.h"
#include "ui/pairs_file_actions.h"
#include "ui/report.h"
#include "ui/statistics_window.h"
#include "window_fixture.h"

class ExclusionTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    // y = 2x + 1 but pair 3, which lies 3 above the line.
    static constexpr std::pair<const char*, const char*> Pairs[] = {
        {"1", "3"}, {"2", "5"}, {"3", "10"}, {"4", "9"}, {"5", "11"}, {"6", "13,5"}};

    void Fill(const QList<std::pair<const char*, const char*>>& pairs) {
        FillRows(static_cast<int>(pairs.size()), [&](int column, int row) {
            return QString::fromUtf8(column == 0 ? pairs[row - 1].first : pairs[row - 1].second);
        });
    }
    void FillAll() { Fill(QList<std::pair<const char*, const char*>>(std::begin(Pairs), std::end(Pairs))); }

    QStringList Results() const {
        QStringList shown;
        for (const auto& [name, text] : form->ResultRows()) shown << text;
        return shown << form->EquationSentence();
    }

    // Selects rows and leaves them out (or takes them in) from the menu.
    void SetExcluded(const QList<int>& rows, bool excluded) {
        Grid()->clearSelection();
        for (int row : rows)
            Grid()->selectionModel()->select(Grid()->Model()->index(row - 1, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QAction* action = excluded ? form->Exclusion()->ExcludeAction() : form->Exclusion()->IncludeAction();
        QVERIFY(action->isEnabled());
        action->trigger();
    }

    void Calculate() { QTest::mouseClick(form->Button1, Qt::LeftButton); }

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // The fit without pair 3 is the fit of the other five typed alone, to
    // the last digit, under the plain line and under a weighted model; the
    // calculators answer for it.
    void theFitOfTheRestIsTheFitOfTheRestAlone() {
        for (const QString& weighting : {QStringLiteral("keine"), QStringLiteral("1/x")}) {
            for (QAction* entry : form->Models()->WeightingMenuAction()->menu()->actions())
                if (QString(entry->text()).remove(u'&') == weighting) entry->trigger();
            FillAll();
            SetExcluded({3}, true);
            Calculate();
            QVERIFY2(reports.empty(), qPrintable(LastReport()));
            QVERIFY(form->ResultsCurrent());
            const QStringList leftOut = Results();
            if (weighting == QStringLiteral("keine"))  // a = 2,1 as fractions give it
                QCOMPARE(leftOut.front(), QStringLiteral("2,069767E+00"));  // 89/43
            form->Edit3->setText(QStringLiteral("8"));
            QTest::mouseClick(form->Button5, Qt::LeftButton);
            const QString answer = form->Edit4->text();
            QTest::mouseClick(form->Button2, Qt::LeftButton);
            Fill({{"1", "3"}, {"2", "5"}, {"4", "9"}, {"5", "11"}, {"6", "13,5"}});
            Calculate();
            QCOMPARE(Results(), leftOut);
            form->Edit3->setText(QStringLiteral("8"));
            QTest::mouseClick(form->Button5, Qt::LeftButton);
            QCOMPARE(form->Edit4->text(), answer);
            QTest::mouseClick(form->Button2, Qt::LeftButton);
        }
    }

    // An excluded row is not read: its bad text stops nothing, and it is
    // neither drawn nor listed among the residuals; too few left in stops
    // with the message before anything changes.
    void excludedRowsAreNotRead() {
        FillAll();
        TypeCell(1, 2, QStringLiteral("x5"));
        SetExcluded({2}, true);
        Calculate();
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(form->Series1->Count(), 5);
        QCOMPARE(form->ExcludedSeries()->Count(), 0);
        QCOMPARE(form->FittedPairs().excluded, QList<int>{2});

        const QStringList fitted = Results();
        SetExcluded({1, 3, 4}, true);
        QVERIFY(!form->ResultsCurrent());
        Calculate();
        QCOMPARE(LastReport(), QStringLiteral("Es müssen mindestens 3 Wertepaare einbezogen sein."));
        QCOMPARE(Results(), fitted);
        // Nothing failed: taking the rows in again makes the results current.
        Grid()->UndoStack()->undo();
        QVERIFY(form->ResultsCurrent());
    }

    // Each change is one undo step; the results follow the table and the
    // set left out; Ctrl+E leaves out, or takes in where every selected row
    // is out already; "Rücksetzen" takes every row in, as one step.
    void undoCurrencyCtrlEAndReset() {
        FillAll();
        Calculate();
        SetExcluded({3, 4}, true);
        QVERIFY(Grid()->Excluded(3) && Grid()->Excluded(4) && !Grid()->Excluded(5));
        QVERIFY(!form->ResultsCurrent());
        QCOMPARE(Grid()->Actions().undo->text(), QStringLiteral("&Rückgängig: Paar ausschließen"));
        Grid()->UndoStack()->undo();
        QVERIFY(form->ResultsCurrent() && !Grid()->Excluded(3));
        Grid()->UndoStack()->redo();
        QVERIFY(!form->ResultsCurrent());
        Calculate();
        QVERIFY(form->ResultsCurrent());
        QCOMPARE(form->FittedPairs().excluded, (QList<int>{3, 4}));

        Grid()->SelectRow(4);
        QVERIFY(!form->Exclusion()->ExcludeAction()->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!Grid()->Excluded(4) && Grid()->Excluded(3));
        QCOMPARE(Grid()->Actions().undo->text(), QStringLiteral("&Rückgängig: Paar einbeziehen"));
        QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(Grid()->Excluded(4));
        QVERIFY(form->ResultsCurrent());

        // The cells' look and what a screen reader hears.
        const QModelIndex out = Grid()->Model()->index(2, 1);
        QCOMPARE(out.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("ausgeschlossen"));
        QVERIFY(out.data(Qt::ForegroundRole).isValid());
        QVERIFY(!Grid()->Model()->index(1, 1).data(Qt::AccessibleDescriptionRole).isValid());

        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(Grid()->ExcludedRows().isEmpty());
        Grid()->UndoStack()->undo();
        QCOMPARE(Grid()->ExcludedRows(), (QList<int>{3, 4}));
        QCOMPARE(Grid()->Cells(1, 3), QStringLiteral("10"));
    }

    // The chart draws the pair left out as a hollow grey circle inside its
    // axes and names it; the statistics window, the copy and the report
    // say which pairs were left out, and list its residual from the line.
    void whatTheResultsSayOfIt() {
        FillAll();
        SetExcluded({3}, true);
        Calculate();
        QCOMPARE(form->ExcludedSeries()->Count(), 1);
        QCOMPARE(form->ExcludedSeries()->Graph()->scatterStyle().brush().color().alpha(), 0);
        Grid()->SelectRow(3);
        form->Chart1->replot();
        QCOMPARE(form->ExcludedSeries()->HighlightGraph()->dataCount(), 1);
        emit form->Chart1->PointHovered(form->ExcludedSeries(), 0, form->Chart1->mapToGlobal(QPoint(50, 50)));
        QCOMPARE(QToolTip::text(), QStringLiteral("Paar 3 (ausgeschlossen): x = 3; y = 10"));
        emit form->Chart1->PointHovered(form->Series1, 2, form->Chart1->mapToGlobal(QPoint(50, 50)));
        QCOMPARE(QToolTip::text(), QStringLiteral("Paar 4: x = 4; y = 9"));

        StatisticsWindow* statistics = OpenStatistics();
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QTableWidget* figures = statistics->Table();
        QCOMPARE(figures->item(0, 1)->text(), QStringLiteral("5"));
        QCOMPARE(figures->item(1, 0)->text(), QStringLiteral("ausgeschlossen"));
        QCOMPARE(figures->item(1, 1)->text(), QStringLiteral("1 (Paar 3)"));
        const QAbstractItemModel* residuals = statistics->ResidualTable()->model();
        const auto text = [residuals](int row, int column) { return residuals->index(row, column).data().toString(); };
        QCOMPARE(residuals->rowCount(), 6);
        QCOMPARE(residuals->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
        // The line of the other five: a = 89/43, ŷ(3) = 607/86, 10 − 607/86 = 253/86.
        QCOMPARE(text(2, 2), QStringLiteral("7,058140E+00"));
        QCOMPARE(text(2, 3), QStringLiteral("2,941860E+00"));
        QCOMPARE(text(2, 4), QStringLiteral("ausgeschlossen"));
        QVERIFY(text(2, 5).isEmpty());
        QVERIFY(!text(3, 4).isEmpty() && text(3, 4) != QStringLiteral("ausgeschlossen"));
        QCOMPARE(statistics->Residuals().excluded->Count(), 1);
        QCOMPARE(statistics->Residuals().points->Count(), 5);
        // Pair 6 has no studentized residual: without it the other four lie on one line.
        QCOMPARE(statistics->Quantiles().points.size(), std::size_t{4});
        for (const engine::QuantilePoint& point : statistics->Quantiles().points) QVERIFY(point.pair != 3);

        QApplication::clipboard()->clear();
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.contains(QStringLiteral("\nn\t5\n")), qPrintable(copied));
        QVERIFY2(copied.endsWith(QStringLiteral("ausgeschlossen\t1 (Paar 3)\n")), qPrintable(copied));

        const Outcome<ReportContent> report = form->CurrentReport();
        QVERIFY(report);
        QCOMPARE(report->pairs.size(), 6);
        QCOMPARE(report->excluded, QList<int>{3});
        const ReportPart& reportFigures = report->parts.front();
        QCOMPARE(reportFigures.residuals.size(), std::size_t{6});
        QVERIFY(reportFigures.residuals[2].excluded && reportFigures.residuals[2].pair == 3);
        QVERIFY(std::any_of(reportFigures.rows.begin(), reportFigures.rows.end(),
                            [](const FigureRow& row) { return row.value == QStringLiteral("1 (Paar 3)"); }));

        // The axes span the pairs left out too: the last one lies beyond
        // every pair fitted.
        SetExcluded({6}, true);
        Calculate();
        form->Chart1->replot();
        QVERIFY(form->Chart1->xAxis->range().contains(6) && form->Chart1->yAxis->range().contains(13.5));
        QVERIFY(form->Chart1->xAxis->range().upper < 6.5);
    }

    // A count changed after a fit leaves that fit's pairs to its figures:
    // the windows opened then show them, greyed, under a model whose exact
    // sums are made on first use and in the calibration alike.
    void theFitKeepsItsPairsWhenTheCountChanges() {
        FillAll();
        Calculate();
        const QList<FigureRow> calibration = OpenCalibration()->Rows();
        OpenCalibration()->close();
        EnterCount(QStringLiteral("4"));
        QVERIFY(!form->ResultsCurrent());
        QCOMPARE(OpenCalibration()->Rows(), calibration);
        for (QAction* entry : form->Models()->WeightingMenuAction()->menu()->actions())
            if (QString(entry->text()).remove(u'&') == QStringLiteral("1/x")) entry->trigger();
        EnterCount(QStringLiteral("6"));
        Calculate();
        EnterCount(QStringLiteral("4"));
        QTableWidget* figures = OpenStatistics()->Table();
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(figures->item(1, 0)->text(), QStringLiteral("n"));
        QCOMPARE(figures->item(1, 1)->text(), QStringLiteral("6"));
        QCOMPARE(form->EvaluationList()->Window<StatisticsWindow>()->ResidualTable()->model()->rowCount(), 6);
    }

    // The program's file keeps every pair and marks those left out in a
    // column of their own, which opening reads back; without any left out
    // the file is x and y alone.
    void aSavedFileKeepsThem() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("paare.csv"));
        PairsFileActions* files = form->findChild<PairsFileActions*>();
        FillAll();
        SetExcluded({2, 5}, true);
        Calculate();
        const QStringList fitted = Results();
        QVERIFY(files->SavePairs(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("x;y;ausgeschlossen\r\n1;3;0\r\n2;5;1\r\n3;10;0\r\n4;9;0\r\n5;11;1\r\n6;13,5;0\r\n"));
        file.close();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(files->OpenPairs(path));
        QVERIFY2(reports.empty(), qPrintable(LastReport()));  // the mark is no column left out
        QCOMPARE(Grid()->ExcludedRows(), (QList<int>{2, 5}));
        QCOMPARE(Grid()->Cells(1, 6), QStringLiteral("13,5"));
        Calculate();
        QCOMPARE(Results(), fitted);

        SetExcluded({2, 5}, false);
        QVERIFY(files->SavePairs(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).startsWith(QStringLiteral("x;y\r\n1;3\r\n")));
    }

    // The program's own file comes back as written, whatever x is named
    // (as row numbers are, or not at all) and whatever it holds (counting
    // 1 … n): a file opened, pairs left out, saved and opened again.
    void theOwnFileComesBackAsWritten_data() {
        QTest::addColumn<QString>("header");  // the opened file's names line; none where empty
        QTest::addColumn<bool>("counting");   // x counts 1 … n
        QTest::newRow("x and y") << QStringLiteral("x;y") << false;
        QTest::newRow("Nr, counting") << QStringLiteral("Nr;Wert") << true;
        QTest::newRow("Messung, counting") << QStringLiteral("Messung;Signal") << true;
        QTest::newRow("#, counting") << QStringLiteral("#;y") << true;
        QTest::newRow("ID") << QStringLiteral("ID;Konz") << false;
        QTest::newRow("x unnamed, counting") << QStringLiteral(";y") << true;
        QTest::newRow("no names line, counting") << QString() << true;
    }
    void theOwnFileComesBackAsWritten() {
        QFETCH(QString, header);
        QFETCH(bool, counting);
        QTemporaryDir dir;
        const QString opened = dir.filePath(QStringLiteral("messung.csv")), saved = dir.filePath(QStringLiteral("zurück.csv"));
        QFile source(opened);
        QVERIFY(source.open(QIODevice::WriteOnly));
        QString text = header.isEmpty() ? QString() : header + QStringLiteral("\n");
        for (int row = 1; row <= 6; ++row)
            text += QStringLiteral("%1;%2\n").arg(counting ? QString::number(row) : QStringLiteral("%1,5").arg(row))
                        .arg(2 * row + row % 3);
        source.write(text.toUtf8());
        source.close();
        PairsFileActions* files = form->findChild<PairsFileActions*>();
        QVERIFY(files->OpenPairs(opened));
        QStringList cells;
        for (int row = 1; row <= 6; ++row) cells << Grid()->Cells(0, row) << Grid()->Cells(1, row);
        SetExcluded({2, 5}, true);
        QVERIFY(files->SavePairs(saved));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        reports.clear();
        QVERIFY(files->OpenPairs(saved));
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QStringList back;
        for (int row = 1; row <= Grid()->RowCount() - 1; ++row) back << Grid()->Cells(0, row) << Grid()->Cells(1, row);
        QCOMPARE(back, cells);
        QCOMPARE(Grid()->ExcludedRows(), (QList<int>{2, 5}));
    }

    // The title bar names the file the table is, with "*" while it changed
    // since it was opened or saved.
    void theTitleNamesTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("messung.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x;y\n1;2\n2;4\n3;7\n") > 0);
        file.close();
        QCOMPARE(form->windowTitle(), QStringLiteral("Lineare Regression"));
        PairsFileActions* files = form->findChild<PairsFileActions*>();
        QVERIFY(files->OpenPairs(path));
        QCOMPARE(form->windowTitle(), QStringLiteral("Lineare Regression – messung.csv"));
        TypeCell(1, 1, QStringLiteral("5"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Lineare Regression – messung.csv*"));
        Grid()->UndoStack()->undo();
        QCOMPARE(form->windowTitle(), QStringLiteral("Lineare Regression – messung.csv"));
        TypeCell(1, 1, QStringLiteral("6"));
        QVERIFY(files->SavePairs(dir.filePath(QStringLiteral("neu.csv"))));
        QCOMPARE(form->windowTitle(), QStringLiteral("Lineare Regression – neu.csv"));
    }

    // The marks are 0 and 1: anything else is named and opens nothing, also
    // in the last row.
    void aMarkThatIsNeitherIsNamed_data() {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("named");
        QTest::newRow("a word") << QStringLiteral("0,ja,0") << QStringLiteral("„ja“");
        QTest::newRow("in the last row") << QStringLiteral("0,0,x") << QStringLiteral("„x“");
        QTest::newRow("another number") << QStringLiteral("2,0,0") << QStringLiteral("„2“");
    }
    void aMarkThatIsNeitherIsNamed() {
        QFETCH(QString, marks);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("paare.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString text = QStringLiteral("x;y;ausgeschlossen\n");
        const QStringList mark = marks.split(u',');
        for (int row = 1; row <= 3; ++row) text += QStringLiteral("%1;%2;%3\n").arg(row).arg(2 * row + 1).arg(mark[row - 1]);
        file.write(text.toUtf8());
        file.close();
        FillAll();
        PairsFileActions* files = form->findChild<PairsFileActions*>();
        reports.clear();
        QVERIFY(!files->OpenPairs(path));
        QVERIFY2(LastReport().contains(named) && LastReport().contains(QStringLiteral("ausgeschlossen")),
                 qPrintable(LastReport()));
        QCOMPARE(Grid()->Cells(0, 1), QString::fromUtf8(Pairs[0].first));  // the table stays
    }
};

REGRESSION_TEST_MAIN(ExclusionTest)
#include "exclusion_test.moc"
