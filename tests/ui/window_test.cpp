#include <link.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QTest>
#include <cstring>
#include <memory>
#include <type_traits>
#include <variant>

#include "engine/engine.h"
#include "ui/locale_separators.h"
#include "qt_test_main.h"
#include "window_fixture.h"

class WindowTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenWindow(false)); }  // each test shows it when it needs to
    void cleanup() { CloseWindow(); }

    // Runs first, on the first window: nothing of its start-up reads a
    // picture through Qt's image plugins (the first such read loads all of
    // them, a few milliseconds), the menu bar's arrows included.
    void startLoadsNoImagePlugin() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QStringList loaded;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* names) {
                if (std::strstr(info->dlpi_name, "/imageformats/"))
                    static_cast<QStringList*>(names)->append(QString::fromLocal8Bit(info->dlpi_name));
                return 0;
            },
            &loaded);
        QVERIFY2(loaded.isEmpty(), qPrintable(loaded.join(u' ')));
    }

    void windowIsFixedAndTitled() {
        // The client area keeps the layout's size; the menu bar sits above it.
        QCOMPARE(form->Client()->size(), QSize(738, 515));
        form->layout()->activate();
        QCOMPARE(form->size(), QSize(738, 515 + form->MenuBar()->sizeHint().height()));
        QCOMPARE(form->Client()->y(), form->MenuBar()->sizeHint().height());
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->windowTitle(), QStringLiteral("Lineare Regression"));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    }

    // The menu bar moves nothing: every control sits at its layout place in
    // its parent (the client area for the top level), at its size; a label
    // only grows, for its caption.
    void everyControlAtItsLayoutPlace() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (const auto& row : TForm1::Layout()) {
            if (row.place.isNull()) continue;  // a series draws in its chart
            auto* widget = qobject_cast<QWidget*>(std::visit([&](auto member) -> QObject* { return form.get()->*member; },
                                                             row.control.member));
            QVERIFY2(widget, row.control.name);
            const QWidget* parent = std::visit(
                [&](auto member) -> QWidget* {
                    if constexpr (std::is_same_v<decltype(member), std::monostate>)
                        return form->Client();
                    else
                        return form.get()->*member;
                },
                row.parent);
            QVERIFY2(widget->parentWidget() == parent, row.control.name);
            QVERIFY2(widget->pos() == row.place.topLeft(), row.control.name);
            if (qobject_cast<QLabel*>(widget))
                QVERIFY2(widget->width() >= row.place.width() && widget->height() >= row.place.height(), row.control.name);
            else
                QVERIFY2(widget->size() == row.place.size(), row.control.name);
        }
    }

    // Every control, in declaration order, is the member of its name.
    void everyControlIsTheMemberOfItsName() {
        const struct {
            const QObject* member;
            const char* name;
        } rows[] = {
            {form->GroupBox1, "GroupBox1"}, {form->StringGrid1, "StringGrid1"}, {form->Chart1, "Chart1"},
            {form->GroupBox2, "GroupBox2"}, {form->GroupBox4, "GroupBox4"},     {form->SpinEdit1, "SpinEdit1"},
            {form->Label1, "Label1"},       {form->Series1, "Series1"},         {form->Button1, "Button1"},
            {form->Button2, "Button2"},     {form->Series2, "Series2"},         {form->Button3, "Button3"},
            {form->Edit1, "Edit1"},         {form->Label12, "Label12"},         {form->Edit2, "Edit2"},
            {form->Label14, "Label14"},     {form->Button4, "Button4"},         {form->Label3, "Label3"},
            {form->Label4, "Label4"},       {form->Label5, "Label5"},           {form->Label6, "Label6"},
            {form->GroupBox3, "GroupBox3"}, {form->Label2, "Label2"},           {form->Label7, "Label7"},
            {form->Label8, "Label8"},       {form->Label9, "Label9"},           {form->Label10, "Label10"},
            {form->Label11, "Label11"},     {form->Label13, "Label13"},         {form->Label15, "Label15"},
            {form->Label16, "Label16"},     {form->Label17, "Label17"},         {form->Label18, "Label18"},
            {form->Label19, "Label19"},     {form->Label20, "Label20"},         {form->Label21, "Label21"},
            {form->Label22, "Label22"},     {form->Label23, "Label23"},         {form->Label24, "Label24"},
            {form->Label25, "Label25"},     {form->Edit3, "Edit3"},             {form->Edit4, "Edit4"},
            {form->Button5, "Button5"},     {form->Button6, "Button6"},
        };
        for (const auto& row : rows) {
            QVERIFY2(row.member, row.name);
            QCOMPARE(row.member->objectName(), QString::fromLatin1(row.name));
        }
    }

private:
    // The layout holds together: every control lies inside its parent, no
    // two siblings overlap, and every label shows its whole caption.
    void ExpectLayoutWhole() {
        const QList<QWidget*> parents{form.get(), form->GroupBox1, form->GroupBox2, form->GroupBox3, form->GroupBox4};
        for (QWidget* parent : parents) {
            QList<QWidget*> children;
            for (QObject* child : parent->children())
                if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isVisibleTo(parent) &&
                                                                  !widget->isWindow())
                    children << widget;
            for (QWidget* child : children) {
                QVERIFY2(parent->rect().contains(child->geometry()), qPrintable(child->objectName()));
                if (auto* label = qobject_cast<QLabel*>(child))
                    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
            }
            for (qsizetype i = 0; i < children.size(); ++i)
                for (qsizetype j = i + 1; j < children.size(); ++j)
                    QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                             qPrintable(children[i]->objectName() + QStringLiteral(" / ") + children[j]->objectName()));
        }
    }

private slots:
    void layoutIsWhole() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        ExpectLayoutWhole();
    }

    // The longest texts a result can show take a smaller font where they
    // must; nothing moves and nothing overlaps.
    void longestTextsFitTheirPlaces() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QList<QLabel*> results{form->Label2,  form->Label9,  form->Label10, form->Label11, form->Label13,
                                     form->Label15, form->Label17, form->Label18, form->Label20, form->Label21};
        QList<QPoint> places;
        for (QLabel* label : results) places << label->pos();
        const char* xs[] = {"-1e-150", "-2e-150", "-3e-150"};
        const char* ys[] = {"-1", "-2", "-4,123"};
        FillRows(3, [&](int column, int row) { return QString::fromUtf8(column == 0 ? xs[row - 1] : ys[row - 1]); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(reports.empty());
        QCOMPARE(form->Label18->text(), QStringLiteral("1,561500E+150"));
        ExpectLayoutWhole();
        for (QLabel* label : results) static_cast<platform::TLabel*>(label)->SetCaption(QStringLiteral("-2,225074E-308"));
        ExpectLayoutWhole();
        for (qsizetype i = 0; i < results.size(); ++i) QCOMPARE(results[i]->pos(), places[i]);
        QVERIFY(form->Label18->font().pixelSize() < 24);
        QCOMPARE(form->Label16->font().pixelSize(), 24);  // the fixed parts keep theirs
    }

    // Names as assistive technology reads them, through the accessibility
    // interface rather than the widget property.
    void accessibleNames() {
        const struct {
            QWidget* control;
            const char* name;
        } rows[] = {
            {form->GroupBox1, "Dateneingabe"},
            {form->StringGrid1, "Wertepaare"},
            {form->SpinEdit1->Editor(), "Anzahl der Wertepaare"},
            {form->Button1, "Rechnen"},
            {form->Button2, "Rücksetzen"},
            {form->Chart1, "Auftragung von y gegen x"},
            {form->GroupBox2, "Ergebnis der linearen Regression"},
            {form->Label3, "a ="},
            {form->Label2, "a"},
            {form->Label9, "b"},
            {form->Label10, "rr"},
            {form->Label11, "sa"},
            {form->Label13, "sb"},
            {form->Label15, "syx"},
            {form->Label5, "syx ="},
            {form->Label17, "Vorzeichen der Steigung"},
            {form->Label21, "Betrag des Achsenabschnitts"},
            {form->Edit1, "x"},
            {form->Edit2, "y"},
            {form->Edit3, "y"},
            {form->Edit4, "x"},
            {form->Button5, "Rechnen"},
            {form->Label23, "eines x - Wertes:"},
        };
        for (const auto& row : rows) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row.control);
            QVERIFY2(accessible, row.name);
            QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(row.name));
        }
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form->StringGrid1);
        QCOMPARE(grid->text(QAccessible::Description),
                 QStringLiteral("Tabelle der Wertepaare: Spalte x und Spalte y, eine Zeile je Paar"));
    }

    void startUpState() {
        QCOMPARE(engine::State.PairCount, 0);
        QCOMPARE(form->StringGrid1->Cells(0, 0), QString());  // headers come with activation
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(engine::State.PairCount, 3);
        QCOMPARE(form->StringGrid1->Cells(0, 0), QStringLiteral("        x"));
        QCOMPARE(form->StringGrid1->Cells(1, 0), QStringLiteral("        y"));
        QCOMPARE(form->StringGrid1->RowCount(), 4);
        QCOMPARE(form->SpinEdit1->Text(), QStringLiteral("3"));
        for (QPushButton* button : {form->Button3, form->Button4, form->Button5, form->Button6})
            QVERIFY(!button->isEnabled());
        QVERIFY(form->Button1->isEnabled() && form->Button2->isEnabled());
        QVERIFY(form->Edit2->isReadOnly() && form->Edit4->isReadOnly());
        QVERIFY(!form->Edit1->isReadOnly() && !form->Edit3->isReadOnly());
        QCOMPARE(form->Series1->Count(), 0);
        QCOMPARE(form->Series2->Count(), 0);
        QCOMPARE(form->StringGrid1->horizontalHeader()->sectionSize(0), 64);
        QCOMPARE(form->StringGrid1->horizontalHeader()->sectionSize(1), 64);
    }

    void tabVisitsTheControlsInOrder() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->StringGrid1->setFocus();
        // Inside the grid Tab goes from cell to cell, from the last one to the
        // new row below it, and from there on.
        form->StringGrid1->setCurrentIndex(form->StringGrid1->Model()->index(2, 1));
        QStringList visited;
        for (int i = 0; i < 11; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            visited << (focus->parentWidget() == form->SpinEdit1 ? QStringLiteral("SpinEdit1") : focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // The calculators' buttons are disabled at start and are skipped.
        QCOMPARE(visited, (QStringList{"StringGrid1", "StringGrid1", "StringGrid1", "SpinEdit1", "Button1", "Button2",
                                       "Edit1", "Edit2", "Edit3", "Edit4", "StringGrid1"}));
        form->Button3->setEnabled(true);
        form->Button4->setEnabled(true);
        form->Button2->setFocus();
        QTest::keyClick(form->Button2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Button3);
        QTest::keyClick(form->Button3, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        QTest::keyClick(form->Edit2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Button4);
    }

    // The separators come from one locale, read again when it changes; the
    // engine, the count control and the axis labels follow: thousands on the
    // x axis are grouped, tenths on the y axis carry the decimal separator.
    void localeChangeRereadsTheSeparators() {
        FillRows(3, [](int column, int row) {
            return column == 0 ? QString::number(1000 * row) : QStringLiteral("0,%1").arg(row + 4);
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(reports.empty());
        const auto anyLabelHolds = [](QCPAxis* axis, const QString& separator) {
            for (const QString& label : axis->tickVectorLabels())
                if (label.contains(separator)) return true;
            return false;
        };
        const struct {
            QLocale locale;
            const char *decimal, *group;
        } rows[] = {
            {QLocale::c(), ".", ","},
            {QLocale(QLocale::English, QLocale::UnitedStates), ".", ","},
            {QLocale(QLocale::German, QLocale::Germany), ",", "."},
            {QLocale(QLocale::French, QLocale::France), ",", "\u202F"},
        };
        for (const auto& row : rows) {
            QLocale::setDefault(row.locale);
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(form.get(), &change);
            QCOMPARE(QString::fromStdString(engine::DecimalSeparator()), QString::fromUtf8(row.decimal));
            QCOMPARE(form->SpinEdit1->DecimalSeparator(), QString::fromUtf8(row.decimal));
            form->Chart1->replot();
            QVERIFY2(anyLabelHolds(form->Chart1->xAxis, QString::fromUtf8(row.group)),
                     qPrintable(form->Chart1->xAxis->tickVectorLabels().join(u' ')));
            QVERIFY2(anyLabelHolds(form->Chart1->yAxis, QString::fromUtf8(row.decimal)),
                     qPrintable(form->Chart1->yAxis->tickVectorLabels().join(u' ')));
        }
    }

    // Under a "." locale, the results keep "." whatever happens: at the
    // start, after a refusal and after "Rücksetzen".
    void resultsKeepTheLocalesSeparator() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(form.get(), &change);
        const auto noComma = [this](const char* when) {
            for (QLabel* label : {static_cast<QLabel*>(form->Label2), static_cast<QLabel*>(form->Label9),
                                  static_cast<QLabel*>(form->Label10), static_cast<QLabel*>(form->Label15),
                                  static_cast<QLabel*>(form->Label18), static_cast<QLabel*>(form->Label21)})
                QVERIFY2(!label->text().contains(u','), qPrintable(QStringLiteral("%1: %2").arg(when, label->text())));
        };
        noComma("start");
        FillRows(3, [](int column, int row) { return row == 2 && column == 1 ? QStringLiteral("x") : QString::number(row); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(!reports.empty());
        reports.clear();
        noComma("refusal");
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        noComma("reset");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCoreApplication::sendEvent(form.get(), &change);
    }

    // Every value, caption and button says what it is; F1 opens the help;
    // the window and every box carry the program's icon.
    void toolTipsHelpAndIcon() {
        const struct {
            QWidget* control;
            const char* tip;
        } rows[] = {
            {form->Label11, "sa: Standardfehler der Steigung a"},
            {form->Label7, "sa: Standardfehler der Steigung a"},
            {form->Label10, "rr: Bestimmtheitsmaß (Quadrat des Korrelationskoeffizienten)"},
            {form->Label13, "sb: Standardfehler des Achsenabschnitts b"},
            {form->Label15, "syx: Standardfehler der Schätzung (Streuung der Punkte um die Gerade)"},
            {form->Button1, "Die Ausgleichsgerade durch die Wertepaare berechnen"},
            {form->Button6, "y und x des unteren Rechners leeren"},
        };
        for (const auto& row : rows) QCOMPARE(row.control->toolTip(), QString::fromUtf8(row.tip));
        for (QWidget* group : {static_cast<QWidget*>(form->GroupBox1), static_cast<QWidget*>(form->GroupBox2),
                               static_cast<QWidget*>(form->GroupBox3), static_cast<QWidget*>(form->GroupBox4)})
            for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (qobject_cast<QLabel*>(child) || qobject_cast<QPushButton*>(child))
                    QVERIFY2(!child->toolTip().isEmpty(), qPrintable(child->objectName()));

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F1);
        QDialog* help = nullptr;
        QTRY_VERIFY((help = form->findChild<QDialog*>(QStringLiteral("HelpWindow"))) && help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Hilfe – Lineare Regression"));
        const QString text = help->findChild<QTextBrowser*>()->toPlainText();
        for (const char* part : {"Bestimmtheitsmaß", "Strg+Z", "Extrapolation", "Gleitkommaüberlauf"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);

        QVERIFY(!QApplication::windowIcon().pixmap(32).isNull());
        QVERIFY(!form->windowIcon().pixmap(32).isNull());
    }

    void equationLineInLargeType() {
        for (QLabel* label : {form->Label16, form->Label17, form->Label18, form->Label19, form->Label20, form->Label21})
            QCOMPARE(label->font().pixelSize(), 24);
        QCOMPARE(form->Label2->font().pixelSize(), 11);
    }
};

REGRESSION_TEST_MAIN(WindowTest)

#include "window_test.moc"
