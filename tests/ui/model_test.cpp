// The model settings as a user meets them: chosen from "Auswertung", they
// grey the results as a change of the table does and "Rechnen" fits under
// them; the caption, rr₀ and "–" for sb say which model the results are of;
// a pair without a weight is named and selected; the copy names the model.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QFontInfo>
#include <QMap>
#include <QTableWidget>
#include <QTest>

#include "qt_test_main.h"
#include "ui/model_actions.h"
#include "ui/statistics_window.h"
#include "window_fixture.h"

class ModelTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    QAction* Entry(const char* menu, const QString& text) const {
        for (QAction* action : form->findChild<QMenu*>(QString::fromLatin1(menu))->actions())
            if (QString(action->text()).remove(u'&') == text) return action;
        return nullptr;
    }

    QStringList Results() const {
        return {form->Label2->text(), form->Label9->text(), form->Label10->text(),
                form->Label11->text(), form->Label13->text(), form->Label15->text()};
    }

    void Fill(const QList<std::pair<const char*, const char*>>& pairs) {
        FillRows(static_cast<int>(pairs.size()), [&](int column, int row) {
            return QString::fromLatin1(column == 0 ? pairs[row - 1].first : pairs[row - 1].second);
        });
    }

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    // 1/x²: stale at the choice, fitted by "Rechnen" (the figures are those
    // of Python's fractions), the caption names it; "keine" again makes the
    // results stale again, 1/x² current again.
    void aWeightedFit() {
        Fill({{"1", "2,1"}, {"2", "3,9"}, {"3", "6,2"}, {"4", "7,8"}});
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->ResultsCurrent());
        const QFont valueFont = form->Label2->font(), captionFont = form->Label3->font();
        Entry("WeightingMenu", QStringLiteral("1/x²"))->trigger();
        QVERIFY(!form->ResultsCurrent());
        QVERIFY(!form->Label2->isEnabled());
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QVERIFY(form->ResultsCurrent());
        QCOMPARE(Results(), (QStringList{"1,939744E+00", "1,476923E-01", "0,996950", "7,586234E-02", "1,271629E-01",
                                         "7,398891E-02"}));
        QCOMPARE(form->GroupBox2->title(), QStringLiteral("Ergebnis der linearen Regression:   y = ax + b"));
        // The model is named above the equation, readable: no smaller than
        // the results' own size; the values keep theirs.
        QCOMPARE(form->GroupBox3->title(), QStringLiteral("Geradengleichung, n = 4, gewichtet mit 1/x²"));
        QVERIFY(form->GroupBox3->fontMetrics().horizontalAdvance(form->GroupBox3->title()) < form->GroupBox3->width());
        QVERIFY(QFontInfo(form->GroupBox3->font()).pixelSize() >= QFontInfo(valueFont).pixelSize());
        QCOMPARE(form->Label2->font(), valueFont);
        QCOMPARE(form->Label3->font(), captionFont);
        QVERIFY2(form->GroupBox2->toolTip().startsWith(QStringLiteral("n = 4")), qPrintable(form->GroupBox2->toolTip()));
        testing_support::TypeInto(form->Edit1, QStringLiteral("5"));
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(form->Edit2->text(), QStringLiteral("9,846410E+00"));
        // Undo of the table leaves the model as it is.
        TypeCell(0, 1, QStringLiteral("7"));
        Grid()->Actions().undo->trigger();
        QCOMPARE(form->Models()->Current().weighting, engine::Weighting::InverseXSquared);
        QVERIFY(form->ResultsCurrent());
        Entry("WeightingMenu", QStringLiteral("keine"))->trigger();
        QVERIFY(!form->ResultsCurrent());
        Entry("WeightingMenu", QStringLiteral("1/x²"))->trigger();
        QVERIFY(form->ResultsCurrent());  // back to the fitted model
    }

    // NIST's NoInt2 through the origin: the certified figures, rr₀ with its
    // tooltip, "–" for sb, b = 0 in the equation, the model in the copy.
    void aLineThroughTheOrigin() {
        Fill({{"4", "3"}, {"5", "4"}, {"6", "4"}});
        form->Models()->OriginAction()->trigger();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(Results(),
                 (QStringList{"7,272727E-01", "0,000000E+00", "0,993348", "4,208273E-02", "–", "3,692745E-01"}));
        QCOMPARE(form->Label6->text(), QStringLiteral("rr₀ ="));
        QVERIFY(form->Label6->toolTip().contains(QStringLiteral("nicht mit rr vergleichbar")));
        QVERIFY(form->Label13->toolTip().contains(QStringLiteral("nicht geschätzt")));
        QCOMPARE(form->EquationSentence(), QStringLiteral("y = +7,272727E-01 x"));  // no intercept to show
        QVERIFY(form->GroupBox2->title().endsWith(QStringLiteral("y = ax")));
        QCOMPARE(form->GroupBox3->title(), QStringLiteral("Geradengleichung, n = 3, durch den Nullpunkt"));
        testing_support::TypeInto(form->Edit3, QStringLiteral("5"));
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Edit4->text(), QStringLiteral("6,875000E+00"));
        // The statistics window names the model, counts n − 1 degrees of
        // freedom and gives b no interval, saying why.
        auto* table = OpenStatistics()->findChild<QTableWidget*>(QStringLiteral("StatisticsTable"));
        QMap<QString, QTableWidgetItem*> values;
        for (int row = 0; row < table->rowCount(); ++row) values[table->item(row, 0)->text()] = table->item(row, 1);
        QCOMPARE(values.value(QStringLiteral("Modell"))->text(), QStringLiteral("ohne Gewichte, durch den Nullpunkt (b = 0)"));
        QCOMPARE(values.value(QStringLiteral("Freiheitsgrade"))->text(), QStringLiteral("2"));
        QCOMPARE(values.value(QStringLiteral("b: Konfidenzintervall"))->text(), QStringLiteral("–"));
        QVERIFY(values.value(QStringLiteral("b: Konfidenzintervall"))->toolTip().contains(QStringLiteral("nicht geschätzt")));
        QVERIFY(values.contains(QStringLiteral("r₀")));
        for (QAction* action : form->actions())
            if (QString(action->text()).remove(u'&') == QStringLiteral("Ergebnisse kopieren")) action->trigger();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY2(copied.contains(QStringLiteral("rr₀\t0,993348\n")) && copied.contains(QStringLiteral("sb\t–\n")) &&
                     copied.endsWith(QStringLiteral("Modell\tohne Gewichte, durch den Nullpunkt (b = 0)\n")),
                 qPrintable(copied));
    }

    // A label shows the exact value's digits where the stored binary64 reads
    // otherwise: a slope below binary64's range (stored as 0) with its sign,
    // and a slope within 2^-53 of a half-way point of its digits (its nearest
    // binary64 shows 1,234568E+00). The figures are Python's fractions.
    void labelsShowTheExactValuesDigits_data() {
        QTest::addColumn<QString>("weighting");
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("equation");
        const QStringList tinyX{"1E115", "2E115", "3E115"}, tinyY{"1E-300", "2E-300", "3,5E-300"};
        QTest::newRow("below the range") << QStringLiteral("keine") << tinyX << tinyY
                                         << QStringList{"1,250000E-415", "-3,333333E-301", "0,986842", "1,443376E-416",
                                                        "3,118048E-301", "2,041241E-301"}
                                         << QStringLiteral("y = +1,250000E-415 x - 3,333333E-301");
        QTest::newRow("below the range, 1/x") << QStringLiteral("1/x") << tinyX << tinyY
                                              << QStringList{"1,208333E-415", "-2,500000E-301", "0,987089",
                                                             "1,381927E-416", "2,500000E-301", "4,564355E-359"}
                                              << QStringLiteral("y = +1,208333E-415 x - 2,500000E-301");
        QTest::newRow("next to a half-way point")
            << QStringLiteral("keine") << QStringList{"-1", "0", "1"}
            << QStringList{"-2,3000000000000004E-16", "0", "2,4691349999999996"}
            << QStringList{"1,234567E+00", "8,230450E-01", "0,750000", "7,127779E-01", "5,819807E-01", "1,008020E+00"}
            << QStringLiteral("y = +1,234567E+00 x + 8,230450E-01");
    }
    void labelsShowTheExactValuesDigits() {
        QFETCH(QString, weighting);
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(QStringList, results);
        QFETCH(QString, equation);
        FillRows(3, [&](int column, int row) { return (column == 0 ? xs : ys)[row - 1]; });
        Entry("WeightingMenu", weighting)->trigger();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(Results(), results);
        QCOMPARE(form->EquationSentence(), equation);
    }

    // The first pair without a weight stops "Rechnen", named, its cell
    // selected; the results before it stay as they were, greyed.
    void aPairWithoutAWeight_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("column");
        QTest::newRow("1/x") << QStringLiteral("1/x")
                             << QStringLiteral("Die Gewichtung 1/x verlangt positive x-Werte; Zeile 2 hat x = -1,5.") << 0;
        QTest::newRow("1/x²") << QStringLiteral("1/x²")
                              << QStringLiteral("Die Gewichtung 1/x² verlangt x-Werte ungleich 0; Zeile 3 hat x = 0.") << 0;
        QTest::newRow("1/y") << QStringLiteral("1/y")
                             << QStringLiteral("Die Gewichtung 1/y verlangt positive y-Werte; Zeile 1 hat y = 0.") << 1;
        QTest::newRow("1/y²") << QStringLiteral("1/y²")
                              << QStringLiteral("Die Gewichtung 1/y² verlangt y-Werte ungleich 0; Zeile 1 hat y = 0.") << 1;
    }
    void aPairWithoutAWeight() {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QFETCH(int, column);
        Fill({{"1", "0"}, {"-1,5", "2"}, {"0", "-2"}});
        Entry("WeightingMenu", entry)->trigger();
        reports.clear();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(LastReport(), message);
        QCOMPARE(Grid()->currentIndex().column(), column);
        QVERIFY(!form->ResultsCurrent());
    }

    // With a pair left out, the pair without a weight is named by its row
    // in the table, not by its place among the pairs taken in.
    void aPairWithoutAWeightIsNamedByItsRow() {
        Fill({{"1", "2"}, {"2", "3"}, {"-1", "4"}, {"4", "5"}});
        Grid()->SetRowsExcluded({1}, true, QStringLiteral("Paar ausschließen"));
        Entry("WeightingMenu", QStringLiteral("1/x"))->trigger();
        reports.clear();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(LastReport(), QStringLiteral("Die Gewichtung 1/x verlangt positive x-Werte; Zeile 3 hat x = -1."));
        QCOMPARE(Grid()->currentIndex().row() + 1, 3);
    }
};

REGRESSION_TEST_MAIN(ModelTest)
#include "model_test.moc"
