// The calibration window as a user meets it: DIN 32645's worked example
// typed, "Rechnen", Ctrl+K; the figures follow the lower calculator and the
// settings, grey while stale, and give way to one sentence under another
// model.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "qt_test_main.h"
#include "ui/calibration_window.h"
#include "ui/report.h"
#include "ui/model_actions.h"
#include "ui/pair_exclusion.h"
#include "ui/platform/tlineseries.h"
#include "ui/standard_addition_inputs.h"
#include "window_fixture.h"

class CalibrationWindowTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT


private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void theStandardsWorkedExample() {
        const char* ys[] = {"3060", "3522", "3707", "4280", "5058", "5510", "5703", "6205", "7156", "7178"};
        FillRows(10, [&](int column, int row) {
            return column == 0 ? QLocale(QLocale::German).toString(0.05 * row) : QString::fromLatin1(ys[row - 1]);
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QTest::keyClick(form.get(), Qt::Key_K, Qt::ControlModifier);
        CalibrationWindow* window = form->findChild<CalibrationWindow*>(QStringLiteral("CalibrationWindow"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(Figure(window, QStringLiteral("Verfahrensstandardabweichung s_x0")), QStringLiteral("1,990221E-02"));
        QCOMPARE(Figure(window, QStringLiteral("Verfahrensvariationskoeffizient V_x0")), QStringLiteral("7,237166 %"));
        QCOMPARE(Figure(window, QStringLiteral("Nachweisgrenze x_NG")), QStringLiteral("6,981270E-02"));
        QCOMPARE(Figure(window, QStringLiteral("Erfassungsgrenze x_EG")), QStringLiteral("1,396254E-01"));
        QCOMPARE(Figure(window, QStringLiteral("Bestimmungsgrenze x_BG")), QStringLiteral("2,119500E-01"));
        QCOMPARE(Figure(window, QStringLiteral("Vertrauensbereich")), QString());  // no answer yet
        testing_support::TypeInto(form->Edit3, QStringLiteral("3500"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(Figure(window, QStringLiteral("Vertrauensbereich")), QStringLiteral("1,054792E-01 ± 7,434261E-02"));
        // Blanks pasted from a column add their limit.
        QApplication::clipboard()->setText(QStringLiteral("2980\n3050\n3010\n"));
        window->Blanks()->setFocus();
        window->Blanks()->paste();
        emit window->Blanks()->editingFinished();
        QVERIFY2(!Figure(window, QStringLiteral("Nachweisgrenze x_NG (Leerwertmethode)")).isEmpty(),
                 qPrintable(window->Blanks()->text()));
        // Another α moves the limits; the copy takes the table.
        QComboBox* alpha = window->findChild<QComboBox*>(QStringLiteral("Alpha"));
        QCOMPARE(alpha->currentText(), QStringLiteral("1 %"));  // offered as 0,1 %, 1 %, 5 %
        alpha->setCurrentIndex(alpha->findData(0.05));
        QVERIFY(Figure(window, QStringLiteral("Nachweisgrenze x_NG")) != QStringLiteral("6,981270E-02"));
        window->findChild<QPushButton*>()->click();
        // The copy starts with what its figures are of, then the rows.
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(QStringLiteral("Auswertung\tKalibrierung\nErstellt\t")) &&
                     copied.contains(QStringLiteral("\nn\t10\n")) &&
                     copied.contains(QStringLiteral("α = 5 %, k = 3")) &&
                     copied.contains(QStringLiteral("gemessenes y = 3500")) &&
                     copied.contains(QStringLiteral("\nKalibrierfunktion\tlinear\nReststandardabweichung s_y\t")),
                 qPrintable(copied));
        QVERIFY(window->Note()->text().contains(QStringLiteral("nach Fieller")));
        // The report gives the figures a page of their own, with the line's
        // a and b under the standards' letters.
        const Outcome<ReportContent> report = form->CurrentReport();
        QVERIFY(report && report->parts.size() == 2 && report->parts[1].pageOfItsOwn &&
                report->parts[1].rows.size() == window->Table()->rowCount() + 2 + (window->Note()->isVisible() ? 1 : 0));
        QCOMPARE(ReportPageCount(*report), 3);
        QTemporaryDir folder;
        QFile pdf(folder.filePath(QStringLiteral("bericht.pdf")));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(*ReportPdf(*report));
        pdf.close();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf.fileName(), QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("Kalibrierung nach DIN 32645")) &&
                     printed.contains(QStringLiteral("Bestimmungsgrenze x_BG")) &&
                     printed.contains(Figure(window, QStringLiteral("Bestimmungsgrenze x_BG"))) &&
                     printed.contains(QStringLiteral("α = 5 %")) && printed.contains(QStringLiteral("für y = 3500")) &&
                     printed.contains(QStringLiteral("3 Leerwerte")) && printed.contains(QStringLiteral("Steigung a")) &&
                     printed.contains(form->Label2->text()) && printed.contains(form->Label9->text()) &&
                     printed.simplified().contains(QStringLiteral("ihr b ist die Steigung a")),
                 qPrintable(printed.mid(printed.indexOf(QStringLiteral("Kalibrierung nach")), 1500)));
        // A blank that is no number is named; the figures and the report's
        // settings then count no blanks.
        window->Blanks()->setText(QStringLiteral("2980;3050;x"));
        reports.clear();
        emit window->Blanks()->editingFinished();
        QVERIFY2(LastReport().contains(QStringLiteral("'x'")), qPrintable(LastReport()));
        QVERIFY(Figure(window, QStringLiteral("Nachweisgrenze x_NG (Leerwertmethode)")).isEmpty());
        QVERIFY(!window->SettingsLine().contains(QStringLiteral("Leerwerte")));
        reports.clear();
        // A change of the table greys it; another model leaves one sentence.
        TypeCell(1, 1, QStringLiteral("3061"));
        QVERIFY(window->findChild<QStackedWidget*>()->isEnabled() == false);
        form->Models()->OriginAction()->trigger();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(window->findChild<QStackedWidget*>()->currentIndex(), 1);
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("OtherModelNote"))->text().contains(QStringLiteral("DIN 32645")));
        // The report says so too, on the part's page, in place of dropping it.
        const Outcome<ReportContent> other = form->CurrentReport();
        QVERIFY(other && other->parts.size() == 2 && other->parts[1].pageOfItsOwn);
        QCOMPARE(other->parts[1].rows.size(), 1);
        QVERIFY(other->parts[1].rows[0].value.contains(QStringLiteral("DIN 32645")));
    }

    // The report's calibration page names the pairs left out.
    void theReportNamesThePairsLeftOut() {
        FillRows(6, [](int column, int row) { return QString::number(column == 0 ? row : 10 * row + row % 3); });
        Grid()->selectionModel()->select(Grid()->Model()->index(2, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        form->Exclusion()->ExcludeAction()->trigger();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        OpenCalibration();
        const Outcome<ReportContent> report = form->CurrentReport();
        QVERIFY(report && report->parts.size() == 2);
        QVERIFY2(report->parts[1].settings.endsWith(QStringLiteral(", n = 5, ausgeschlossen: 1 (Paar 3)")),
                 qPrintable(report->parts[1].settings));
    }

    // Standard addition with the aluminium-in-chewing-gum example: its own α
    // of 5 %, the content in the measured solution, then in the gum once the
    // back-calculation's fields are filled; the report names the method and
    // its settings, and the limits come back with their α.
    void standardAddition() {
        const char* xs[] = {"0", "0,1", "0,2", "0,3"};
        const char* ys[] = {"0,214", "0,386", "0,554", "0,728"};
        FillRows(4, [&](int column, int row) { return QString::fromLatin1((column == 0 ? xs : ys)[row - 1]); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        CalibrationWindow* window = OpenCalibration();
        window->SetMethod(CalibrationWindow::Method::StandardAddition);
        QComboBox* alpha = window->findChild<QComboBox*>(QStringLiteral("Alpha"));
        QCOMPARE(alpha->currentText(), QStringLiteral("5 %"));
        QVERIFY(!window->Blanks()->isVisible() && window->AdditionInputs()->isVisible());
        StandardAdditionInputs* inputs = window->AdditionInputs();
        testing_support::TypeInto(inputs->XUnit(), QStringLiteral("mL"));
        emit inputs->XUnit()->editingFinished();
        QCOMPARE(Figure(window, QStringLiteral("Gehalt in der Messlösung x_E")), QStringLiteral("1,251462E-01 mL"));
        QCOMPARE(Figure(window, QStringLiteral("Vertrauensbereich (exakt, Fieller)")),
                 QStringLiteral("[1,194602E-01; 1,310413E-01] mL"));
        QVERIFY(Figure(window, QStringLiteral("Gehalt in der Probe")).isEmpty());
        const std::pair<QLineEdit*, const char*> fields[] = {{inputs->StandardConcentration(), "300"},
                                                             {inputs->AliquotVolume(), "25"},
                                                             {inputs->SolutionVolume(), "100"},
                                                             {inputs->SampleMass(), "3,12"},
                                                             {inputs->ContentUnit(), "ppm"}};
        for (const auto& [field, text] : fields) {
            field->setText(QString::fromUtf8(text));
            emit field->editingFinished();
        }
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(Figure(window, QStringLiteral("Gehalt in der Probe: Vertrauensbereich (linearisiert)")),
                 QStringLiteral("4,813315E+01 ± 2,226333E+00 ppm"));
        QCOMPARE(Figure(window, QStringLiteral("Gehalt in der Probe: Vertrauensbereich (exakt, Fieller)")),
                 QStringLiteral("[4,594625E+01; 5,040049E+01] ppm"));
        const Outcome<ReportContent> report = form->CurrentReport();
        QVERIFY(report && report->parts.size() == 2);
        QCOMPARE(report->parts[1].title, QStringLiteral("Standardaddition nach DIN 32633"));
        QVERIFY2(report->parts[1].settings.contains(QStringLiteral("α = 5 %, x in mL; Rückrechnung auf die Probe: "
                                                                    "c(Standard) = 300, V(Aliquot) = 25")),
                 qPrintable(report->parts[1].settings));
        // A mass of 0 is refused by name; the solution's content stays.
        inputs->SampleMass()->setText(QStringLiteral("0"));
        emit inputs->SampleMass()->editingFinished();
        QVERIFY2(LastReport().contains(QStringLiteral("Einwaage")), qPrintable(LastReport()));
        reports.clear();
        QVERIFY(Figure(window, QStringLiteral("Gehalt in der Probe")).isEmpty());
        QCOMPARE(Figure(window, QStringLiteral("Gehalt in der Messlösung x_E")), QStringLiteral("1,251462E-01 mL"));
        // Two levels only: the window warns under the rows.
        window->SetMethod(CalibrationWindow::Method::Calibration);
        QCOMPARE(alpha->currentText(), QStringLiteral("1 %"));
        QVERIFY(!Figure(window, QStringLiteral("Nachweisgrenze x_NG")).isEmpty());
        TypeCell(0, 3, QStringLiteral("0"));
        TypeCell(0, 4, QStringLiteral("0,1"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        window->SetMethod(CalibrationWindow::Method::StandardAddition);
        QVERIFY(window->Note()->isVisible() && window->Note()->text().contains(QStringLiteral("Zugabestufen")));
    }

    // DIN 38402-51's iron example: Mandel's test fails the line, one click
    // gives the quadratic of ISO 8466-2, and the lower calculator's y is read
    // through it; the copy and the report name the function.
    void theQuadraticPastMandel() {
        const char* ys[] = {"0,202", "0,399", "0,588", "0,796", "0,997", "1,174", "1,377", "1,534", "1,622", "1,654"};
        FillRows(10, [&](int column, int row) { return column == 0 ? QString::number(2 * row) : QString::fromLatin1(ys[row - 1]); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        CalibrationWindow* window = OpenCalibration();
        QComboBox* alpha = window->findChild<QComboBox*>(QStringLiteral("Alpha"));
        alpha->setCurrentIndex(alpha->findData(0.05));
        QVERIFY(Figure(window, QStringLiteral("Mandel-Test: Ergebnis")).startsWith(QStringLiteral("nicht linear")));
        QVERIFY(window->QuadraticOffer()->isVisible());
        window->QuadraticOffer()->click();
        QCOMPARE(window->CurrentFunction(), CalibrationWindow::Function::Quadratic);
        QVERIFY(!window->QuadraticOffer()->isVisible() && !window->Blanks()->isVisible());
        QCOMPARE(Figure(window, QStringLiteral("Koeffizient c₂")), QStringLiteral("-2,033144E-03"));
        QCOMPARE(Figure(window, QStringLiteral("Verfahrensvariationskoeffizient V_x0")), QStringLiteral("4,301739 %"));
        testing_support::TypeInto(form->Edit3, QStringLiteral("1,5"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(Figure(window, QStringLiteral("Vertrauensbereich")), QStringLiteral("1,632402E+01 ± 1,632136E+00"));
        // The sample's own field takes the place of the calculator's y.
        window->SampleSignal()->setText(QStringLiteral("1"));
        emit window->SampleSignal()->editingFinished();
        QCOMPARE(Figure(window, QStringLiteral("Vertrauensbereich")), QStringLiteral("9,848264E+00 ± 1,173174E+00"));
        QVERIFY(window->FiguresText().startsWith(QStringLiteral("Kalibrierfunktion\tquadratisch (ISO 8466-2)\n")));
        const Outcome<ReportContent> report = form->CurrentReport();
        QVERIFY(report && report->parts.size() == 2);
        QCOMPARE(report->parts[1].title, QStringLiteral("Quadratische Kalibrierung nach DIN 38402-51 / ISO 8466-2"));
        // The parabola and its band are drawn, on screen and in the report.
        QCOMPARE(window->CurveSeries()->Count(), 200);
        QCOMPARE(window->CurveSeries()->YValue(199), -0.08725 + 0.13042310606060606 * 20 - 0.002033143939393939 * 400);
        QCOMPARE(report->parts[1].plots.size(), 1);
        QVERIFY(report->parts[1].settings.startsWith(QStringLiteral("Kalibrierfunktion quadratisch (ISO 8466-2), "
                                                                   "Irrtumswahrscheinlichkeit α = 5 %")));
    }

    // The blanks belong to the data they were typed for: another file and
    // "Rücksetzen" take them away, and the report names their values.
    void blanksGoWithTheirData() {
        FillRows(4, [](int column, int row) { return QString::number(column == 0 ? row : 10 * row + row % 2); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        auto* window = OpenCalibration();
        window->Blanks()->setText(QStringLiteral("3;5"));
        emit window->Blanks()->editingFinished();
        QCOMPARE(window->SettingsLine().endsWith(QStringLiteral(", 2 Leerwerte (3; 5)")), true);
        QTemporaryDir folder;
        QFile other(folder.filePath(QStringLiteral("andere.csv")));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("x;y\n1;2\n2;4\n3;7\n") > 0);
        other.close();
        form->OpenFile(other.fileName());
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(window->Blanks()->text(), QString());
        // One undo gives back the table and the blanks typed for it; the
        // redo forgets them again.
        QAction* undo = Grid()->Actions().undo;
        QAction* redo = Grid()->Actions().redo;
        undo->trigger();
        QCOMPARE(window->Blanks()->text(), QStringLiteral("3;5"));
        QCOMPARE(Grid()->Cells(1, 2), QStringLiteral("20"));
        redo->trigger();
        QCOMPARE(window->Blanks()->text(), QString());
        QCOMPARE(Grid()->Cells(1, 2), QStringLiteral("4"));
        window->Blanks()->setText(QStringLiteral("1;2"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(window->Blanks()->text(), QString());
        undo->trigger();
        QCOMPARE(window->Blanks()->text(), QStringLiteral("1;2"));
        QCOMPARE(Grid()->Cells(0, 1), QStringLiteral("1"));
        redo->trigger();
        // A pasted block of pairs is new data too; a pasted single cell is a correction.
        window->Blanks()->setText(QStringLiteral("1;2"));
        Grid()->SelectCell(0, 1);
        Grid()->PasteText(QStringLiteral("7"));
        QCOMPARE(window->Blanks()->text(), QStringLiteral("1;2"));
        Grid()->PasteText(QStringLiteral("1\t2\n2\t4\n3\t7\n"));
        QCOMPARE(window->Blanks()->text(), QString());
        undo->trigger();  // the paste and the blanks it forgot, one step
        QCOMPARE(window->Blanks()->text(), QStringLiteral("1;2"));
        QCOMPARE(Grid()->Cells(0, 1), QStringLiteral("7"));
    }
};

REGRESSION_TEST_MAIN(CalibrationWindowTest)
#include "calibration_window_test.moc"
