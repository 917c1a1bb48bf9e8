/*
 * Drives a chart with two line series and checks what it makes of their points: storage order,
 * number of redraws, axis ranges, ticks and labels. Points added to a series reach the screen
 * through a deferred redraw; tests that read axes or labels call replot() first, since these are
 * worked out there. Both series share the axes, so a range depends on the two together.
 */
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>
#include <algorithm>
#include <memory>

#include "qt_test_main.h"
#include "ui/platform/tchart.h"
#include "ui/platform/tlineseries.h"

using platform::TChart;
using platform::TLineSeries;

class ChartTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TChart> chart;
    // Both are created anew in init() and may be used only until cleanup() resets the chart.
    TLineSeries* points = nullptr;
    TLineSeries* line = nullptr;

    QVector<QPair<double, double>> Points(const TLineSeries* series) {
        QVector<QPair<double, double>> out;
        for (int i = 0; i < series->Count(); ++i) out.append({series->XValue(i), series->YValue(i)});
        return out;
    }

private slots:
    void init() {
        chart = std::make_unique<TChart>(nullptr);
        // Fixed separators make the expected labels independent of the machine's locale, and the
        // fixed size below does the same for pixel positions.
        chart->SetSeparators(QStringLiteral(","), QStringLiteral("."));
        chart->resize(369, 393);
        points = new TLineSeries(chart.get());
        points->SetMarkers(4, 2, Qt::black);
        points->SetLineVisible(false);
        line = new TLineSeries(chart.get());
        chart->show();
        // The checks on pixels and redraws need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
    }
    void cleanup() {
        chart.reset();
    }

    void keepsPointsSortedAfterEqualX() {
        const double xs[] = {3, 1, 3, 2, 1};
        const double ys[] = {10, 20, 30, 40, 50};
        for (int i = 0; i < 5; ++i) points->AddXY(xs[i], ys[i]);
        // Sorted by x, with equal x in the order they were added: (3, 10) stays before (3, 30).
        // The later (2, 60) therefore goes behind (2, 40), to index 3.
        const QVector<QPair<double, double>> expected{{1, 20}, {1, 50}, {2, 40}, {3, 10}, {3, 30}};
        QCOMPARE(Points(points), expected);
        points->AddXY(2, 60);
        QCOMPARE(points->Count(), 6);
        QCOMPARE(points->XValue(3), 2.0);
        QCOMPARE(points->YValue(3), 60.0);
        points->Clear();
        QCOMPARE(points->Count(), 0);
    }

    void refillIsOneRedraw() {
        // Uses up any redraw still pending from init(), so that the spy counts only those caused
        // by the refill.
        chart->replot();
        QCoreApplication::processEvents();
        QSignalSpy redraws(chart.get(), &QCustomPlot::afterReplot);
        points->Clear();
        line->Clear();
        // Descending x makes each new point belong in front of all the earlier ones, the opposite
        // of simply appending.
        for (int i = 1000; i >= 1; --i) {
            points->AddXY(i, i % 7);
            line->AddXY(i, 2.0 * i);
        }
        // Nothing is drawn while points are being added; the redraw waits for the event loop. The
        // second count, after more events, shows that no further one was queued.
        QCOMPARE(redraws.count(), 0);
        QTRY_COMPARE(redraws.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(redraws.count(), 1);
        QVERIFY(chart->xAxis->grid()->visible() && chart->yAxis->grid()->visible());
        QCOMPARE(points->Graph()->dataCount(), 1000);
        QCOMPARE(points->Graph()->data()->at(0)->key, 1.0);  // drawn in ascending x
    }

    // A point of NaN or infinity scales no axis: the others are drawn at
    // their own scale.
    void aNonFinitePointScalesNothing() {
        points->AddXY(1, std::numeric_limits<double>::quiet_NaN());
        points->AddXY(2, std::numeric_limits<double>::infinity());
        points->AddXY(3, 4);
        points->AddXY(4, 5);
        chart->replot();
        QVERIFY(std::isfinite(chart->xAxis->range().lower) && std::isfinite(chart->xAxis->range().upper));
    }

    void axesSpanTheDataOfBothSeries() {
        // The extremes are spread over the series: x runs from the line's -3 to the points' 4, y
        // from the line's 0.5 to its 8. Looking at one series alone would give a wrong span.
        points->AddXY(-2, 5);
        points->AddXY(4, 1);
        line->AddXY(-3, 0.5);
        line->AddXY(2, 8);
        chart->replot();
        const TChart::Span x = chart->BottomSpan(), y = chart->LeftSpan();
        QCOMPARE(x.minimum, -3.0);
        QCOMPARE(x.maximum, 4.0);
        QCOMPARE(y.minimum, 0.5);
        QCOMPARE(y.maximum, 8.0);
        // Ticks stay within the data; markers at the extremes lie whole inside.
        for (double tick : chart->xAxis->tickVector()) QVERIFY(tick >= -3.0 && tick <= 4.0);
        for (double tick : chart->yAxis->tickVector()) QVERIFY(tick >= 0.5 && tick <= 8.0);
        const QRect area = chart->axisRect()->rect();
        // The spans end at the data, but the axes must reach further by the size of a marker. One
        // pixel of tolerance allows for rounding. Pixel y grows downwards, so the largest value is
        // checked against the top.
        const int reach = points->MarkerReach();
        QVERIFY(chart->xAxis->coordToPixel(-3.0) >= area.left() + reach - 1);
        QVERIFY(chart->xAxis->coordToPixel(4.0) <= area.right() - reach + 1);
        QVERIFY(chart->yAxis->coordToPixel(8.0) >= area.top() + reach - 1);
        QVERIFY(chart->yAxis->coordToPixel(0.5) <= area.bottom() - reach + 1);
        QVERIFY(chart->BottomLabels().contains(QStringLiteral("-2")));
    }

    // Data of any magnitude from 1e-300 to 1e300, and spans too narrow for
    // "#,##0.###": every point lies inside the axes, the ticks are told
    // apart, and the labels name the true values.
    void extremeDataStaysInsideTheAxes_data() {
        QTest::addColumn<double>("xScale");
        QTest::addColumn<double>("yScale");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<QString>("someLabel");  // one of the left axis's labels
        // The label expected is that of the second point, 2 · 1e-290.
        QTest::newRow("tiny_y") << 1.0 << 1e-290 << 0.0 << "2E-290";
        QTest::newRow("smallest") << 1e-300 << 1e-300 << 0.0 << "2E-300";
        QTest::newRow("x_around_1e-150") << 1e-150 << 1.0 << 0.0 << "2";
        QTest::newRow("largest") << 1e300 << 1e300 << 0.0 << "2E300";
        // The values run from 1.00001 to 1.00006; with three decimals each label would read "1",
        // so the exponent form has to show more digits.
        QTest::newRow("narrow_span") << 1.0 << 1e-5 << 1.0 << "1,00002E0";
    }
    void extremeDataStaysInsideTheAxes() {
        QFETCH(double, xScale);
        QFETCH(double, yScale);
        QFETCH(double, yOffset);
        QFETCH(QString, someLabel);
        points->AddXY(0.5, 7);  // the previous data's ranges must not stay
        chart->replot();
        points->Clear();
        for (int i = 1; i <= 4; ++i) {
            // x falls as i grows, so negative values and insertion in front are covered as well.
            // The largest magnitude is the line's 1.5 · 4 · 1e300 = 6e300, still within the range
            // of a double.
            points->AddXY(-i * xScale, yOffset + i * yScale);
            line->AddXY(-i * xScale, yOffset + 1.5 * i * yScale);
        }
        chart->replot();
        for (const TLineSeries* series : {points, line}) {
            // Reads the graph's own data, the coordinates that are drawn, and compares them with
            // the axis ranges in the same units. The true magnitude is checked through the labels
            // instead.
            const auto data = series->Graph()->data();
            QCOMPARE(data->size(), 4);
            for (auto point = data->constBegin(); point != data->constEnd(); ++point) {
                QVERIFY(chart->xAxis->range().contains(point->key));
                QVERIFY(chart->yAxis->range().contains(point->value));
            }
        }
        for (const QVector<QString>& labels : {chart->BottomLabels(), chart->LeftLabels()}) {
            QVERIFY(labels.size() >= 2);
            // Ticks are in order, so two that read the same would be neighbours.
            QVERIFY(std::adjacent_find(labels.begin(), labels.end()) == labels.end());
        }
        QVERIFY2(chart->LeftLabels().contains(someLabel), qPrintable(chart->LeftLabels().join(u' ')));
    }

    void emptyAndFlatAxesShowOneLabelInTheMiddle() {
        chart->replot();
        QCOMPARE(chart->BottomLabels(), QVector<QString>{QStringLiteral("0")});
        QCOMPARE(chart->LeftLabels(), QVector<QString>{QStringLiteral("0")});

        // Equal x and different y: the bottom axis has no extent and shows its one value in the
        // middle, while the left axis runs from 7 to 9 and keeps several labels.
        points->AddXY(1234.5, 7);
        points->AddXY(1234.5, 9);
        chart->replot();
        QCOMPARE(chart->BottomLabels(), QVector<QString>{QStringLiteral("1.234,5")});
        const QRect area = chart->axisRect()->rect();
        QVERIFY(qAbs(chart->xAxis->coordToPixel(1234.5) - area.center().x()) <= 1);
        QVERIFY(chart->LeftLabels().size() > 1);
    }
};

REGRESSION_TEST_MAIN(ChartTest)

#include "chart_test.moc"
