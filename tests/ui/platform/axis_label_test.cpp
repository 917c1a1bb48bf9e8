/*
 * Feeds single numbers to the two functions that write axis labels and compares the text, with no
 * chart or window involved. One writes plain numbers with grouped thousands and turns to an
 * exponent for very large ones; the other always writes an exponent, except for zero, and takes a
 * power of ten beside the value. Each table of rows drives the test function of the same name.
 */
#include <QTest>

#include "qt_test_main.h"
#include "ui/platform/axis_label.h"

class AxisLabelTest : public QObject {
    Q_OBJECT
private slots:
    void format_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("label");
        const QString comma = QStringLiteral(","), point = QStringLiteral(".");
        QTest::newRow("zero") << 0.0 << comma << point << "0";
        QTest::newRow("negative_zero") << -0.0 << comma << point << "0";
        // Rounded to three decimals this is zero, and the minus sign must go with the digits.
        QTest::newRow("rounds_to_zero") << -0.0004 << comma << point << "0";
        QTest::newRow("integer") << 100.0 << comma << point << "100";
        QTest::newRow("three_decimals") << 12.3456 << comma << point << "12,346";
        QTest::newRow("trailing_zeros_dropped") << 2.5 << comma << point << "2,5";
        QTest::newRow("thousands") << 1234.5 << comma << point << "1.234,5";
        QTest::newRow("millions_negative") << -1234567.891 << comma << point << "-1.234.567,891";
        // Rounding comes before grouping: 999.9996 becomes 1000, which only then needs its
        // separator.
        QTest::newRow("carry_into_thousands") << 999.9996 << comma << point << "1.000";
        QTest::newRow("below_one") << 0.125 << comma << point << "0,125";
        QTest::newRow("point_locale") << 1234.5 << point << comma << "1,234.5";
        QTest::newRow("general_form_large") << 1.5e20 << comma << point << "1,5E20";
        QTest::newRow("general_form_exact_power") << -1e18 << comma << point << "-1E18";
    }
    void formatGeneral_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<QString>("label");
        QTest::newRow("scaled_tick") << -1.5 << -150 << "-1,5E-150";
        // The value means 25 · 10^298; the mantissa is brought to one digit before the comma,
        // which raises the exponent to 299.
        QTest::newRow("normalised") << 25.0 << 298 << "2,5E299";
        QTest::newRow("fifteen_digits") << 1.00002 << 0 << "1,00002E0";
        // Zero has no exponent to show, whatever power of ten is passed.
        QTest::newRow("zero") << 0.0 << -300 << "0";
    }
    void formatGeneral() {
        QFETCH(double, value);
        QFETCH(int, exponent);
        QFETCH(QString, label);
        QCOMPARE(platform::FormatAxisLabelGeneral(value, QStringLiteral(","), exponent), label);
    }

    void format() {
        QFETCH(double, value);
        QFETCH(QString, decimal);
        QFETCH(QString, group);
        QFETCH(QString, label);
        QCOMPARE(platform::FormatAxisLabel(value, decimal, group), label);
    }
};

REGRESSION_TEST_MAIN(AxisLabelTest)

#include "axis_label_test.moc"
