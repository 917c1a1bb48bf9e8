#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <limits>
#include <memory>

#include "qt_test_main.h"
#include "ui/platform/tspinedit.h"

using platform::TSpinEdit;

class SpinEditTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TSpinEdit> spin;

private slots:
    void init() {
        spin = std::make_unique<TSpinEdit>(nullptr);
        spin->SetDecimalSeparator(QStringLiteral(","));
        spin->resize(49, 22);
        spin->SetText(QStringLiteral("3"));
        spin->show();
        QVERIFY(QTest::qWaitForWindowExposed(spin.get()));
    }
    void cleanup() {
        spin.reset();
    }

    void valueReadsTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "3" << 3;
        QTest::newRow("leading_zero") << "03" << 3;
        QTest::newRow("plus") << "+5" << 5;
        QTest::newRow("minus") << "-12" << -12;
        QTest::newRow("leading_blank") << " 7" << 7;
        QTest::newRow("trailing_blank") << "7 " << 7;
        QTest::newRow("blank_inside") << "7 1" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("lone_sign") << "-" << 0;
        QTest::newRow("separator") << "," << 0;
        QTest::newRow("decimal") << "1,5" << 0;
        QTest::newRow("int_max") << "2147483647" << std::numeric_limits<int>::max();
        QTest::newRow("int_min") << "-2147483648" << std::numeric_limits<int>::min();
        QTest::newRow("beyond_32_bits") << "2147483648" << std::numeric_limits<int>::max();
        QTest::newRow("far_beyond") << "99999999999999999999" << std::numeric_limits<int>::max();
        QTest::newRow("far_below") << "-99999999999999999999" << std::numeric_limits<int>::min();
    }
    void valueReadsTheText() {
        QFETCH(QString, text);
        QFETCH(int, value);
        spin->SetText(text);
        QCOMPARE(spin->Value(), value);
    }

    void typingIsFiltered() {
        spin->Editor()->clear();
        spin->Editor()->setFocus();
        QTest::keyClicks(spin->Editor(), QStringLiteral("1a 2+,x-"));
        QTest::keyClick(spin->Editor(), Qt::Key_Return);
        QTest::keyClick(spin->Editor(), Qt::Key_Enter);
        QCOMPARE(spin->Text(), QStringLiteral("12+,-"));
        QTest::keyClick(spin->Editor(), Qt::Key_Backspace);
        QCOMPARE(spin->Text(), QStringLiteral("12+,"));
        QTest::keyClick(spin->Editor(), Qt::Key_Home);
        QTest::keyClick(spin->Editor(), Qt::Key_Delete);
        QCOMPARE(spin->Text(), QStringLiteral("2+,"));
    }

    void setValueWritesOnlyWhatDiffers() {
        QSignalSpy changes(spin.get(), &TSpinEdit::Changed);
        spin->SetValue(3);
        QCOMPARE(changes.count(), 0);
        spin->SetText(QStringLiteral("03"));
        QCOMPARE(changes.count(), 1);
        spin->SetValue(3);  // "3" differs from "03"
        QCOMPARE(changes.count(), 2);
        QCOMPARE(spin->Text(), QStringLiteral("3"));
    }

    void buttonsAndArrowKeysStepWithoutBounds() {
        spin->SetValue(1000);
        QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
        QCOMPARE(spin->Value(), 1001);
        spin->SetValue(0);
        QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
        QCOMPARE(spin->Value(), -1);
        spin->Editor()->setFocus();
        QTest::keyClick(spin->Editor(), Qt::Key_Up);
        QTest::keyClick(spin->Editor(), Qt::Key_Up);
        QCOMPARE(spin->Value(), 1);
        QTest::keyClick(spin->Editor(), Qt::Key_Down);
        QCOMPARE(spin->Value(), 0);
        spin->SetText(QStringLiteral("abc"));  // reads as 0
        spin->Step(+1);
        QCOMPARE(spin->Text(), QStringLiteral("1"));
    }

    // A held button goes on stepping; released, it stops.
    void heldButtonRepeats() {
        spin->SetValue(10);
        QTest::mousePress(spin->UpButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(spin->Value() >= 13, 5000);
        QTest::mouseRelease(spin->UpButton(), Qt::LeftButton);
        const int released = spin->Value();
        QTest::qWait(300);
        QCOMPARE(spin->Value(), released);
    }
};

REGRESSION_TEST_MAIN(SpinEditTest)

#include "spin_edit_test.moc"
