// The menu bar through its menus: every entry and its mnemonic, the actions
// it shares with the context menus and shortcuts, the enabled states before
// and after a calculation and a change, the recent files, the about box.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "qt_test_main.h"
#include "ui/about_box.h"
#include "ui/save_dialog.h"
#include "ui/view_size.h"
#include "window_fixture.h"

// Menus are looked up by object name such as "EditMenu", not by title, so the checks on visible
// text stay independent of the lookup. The window, its recorded messages and the grid helpers come
// from WindowFixture. Each test gets a window of its own from init(), so no enabled state or undo
// step carries over.
class MenuBarTest : public QObject, testing_support::WindowFixture {
    Q_OBJECT

    QMenu* Menu(const char* name) const { return form->findChild<QMenu*>(QString::fromLatin1(name)); }

    // The entries of a menu as shown, without mnemonics; "-" a separator.
    static QStringList Entries(QMenu* menu) {
        // Every "&" goes, so "A&nsicht" reads "Ansicht" and the expected lists can be written as
        // the user sees them. The order of the actions is kept and is part of what is compared.
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : QString(action->text()).remove(u'&'));
        return entries;
    }

    // Matches the beginning of the text, because undo's text grows to "Rückgängig: …" after an
    // edit and "Über" is enough for the about entry. The first match wins, so the text passed must
    // be long enough to tell neighbours apart: "Diagramm" would find the saving entry if both
    // stood in one menu. The result is null when nothing matches.
    QAction* Entry(const char* menu, const QString& text) const {
        for (QAction* action : Menu(menu)->actions())
            if (QString(action->text()).remove(u'&').startsWith(text)) return action;
        return nullptr;
    }

private slots:
    void init() { QVERIFY(OpenWindow()); }
    void cleanup() { CloseWindow(); }

    void theMenuBar() {
        // The titles are compared with their "&", which pins the mnemonics too: "A&nsicht" takes n
        // because "&Auswertung" already has a.
        QStringList titles;
        for (QAction* menu : form->MenuBar()->actions()) titles << menu->text();
        QCOMPARE(titles, (QStringList{"&Datei", "&Bearbeiten", "&Auswertung", "A&nsicht", "&Hilfe"}));
    }

    void everyEntryWithItsMnemonic_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Datei") << QStringLiteral("FileMenu")
                               << QStringList{"Öffnen …", "Zuletzt geöffnet", "-", "Speichern unter …",
                                              "Diagramm speichern unter …", "-", "Bericht als PDF …", "Druckvorschau …",
                                              "Drucken …", "-", "Beenden"};
        QTest::newRow("Bearbeiten") << QStringLiteral("EditMenu")
                                    << QStringList{"Rückgängig", "Wiederherstellen", "-", "Ausschneiden", "Kopieren",
                                                   "Einfügen", "Löschen", "-", "Paar ausschließen", "Paar einbeziehen",
                                                   "-", "Alles auswählen", "-", "Ergebnisse kopieren", "Diagramm kopieren"};
        QTest::newRow("Auswertung") << QStringLiteral("EvaluationMenu")
                                    << QStringList{"Rechnen", "Kennzahlen und Intervalle …", "Kalibrierung …", "Methodenvergleich …",
                                                   "Konfidenzband anzeigen", "-", "Gewichtung",
                                                   "Gerade durch den Nullpunkt (b = 0)"};
        // A submenu counts as one entry in its parent's row above, so what it holds needs a row of
        // its own; "Größe" below is split the same way.
        QTest::newRow("Gewichtung") << QStringLiteral("WeightingMenu")
                                    << QStringList{"keine", "1/x", "1/x²", "1/y", "1/y²"};
        QTest::newRow("Ansicht") << QStringLiteral("ViewMenu") << QStringList{"Größe"};
        QTest::newRow("Größe") << QStringLiteral("ViewSizeMenu") << QStringList{"100 %", "125 %", "150 %", "200 %"};
        QTest::newRow("Hilfe") << QStringLiteral("HelpMenu") << QStringList{"Hilfe", "-", "Über Lineare Regression"};
    }

    // A size chosen is kept and applies from the next start, which says so.
    void aSizeIsKeptForTheNextStart() {
        QTemporaryDir folder;
        // An ini file in a temporary folder keeps the test away from the user's own settings and
        // starts with no size stored, hence the 100 expected below.
        QSettings settings(folder.filePath(QStringLiteral("einstellungen.ini")), QSettings::IniFormat);
        SetFolderSettings(&settings);
        // The settings object is local, so the pointer to it has to be taken back before it dies.
        // The guard is declared after it and therefore runs first, also when a failed check
        // returns early.
        const auto forget = qScopeGuard([] { SetFolderSettings(nullptr); });
        QCOMPARE(StoredViewSize(), 100);
        QMenu* sizes = form->findChild<QMenu*>(QStringLiteral("ViewSizeMenu"));
        QVERIFY(sizes && sizes->actions().front()->isChecked());
        // Index 2 is "150 %" in the order 100, 125, 150, 200.
        sizes->actions()[2]->trigger();
        QCOMPARE(StoredViewSize(), 150);
        QVERIFY(sizes->actions()[2]->isChecked() && !sizes->actions().front()->isChecked());
        QVERIFY2(LastReport().contains(QStringLiteral("150 %")), qPrintable(LastReport()));
        reports.clear();
    }
    void everyEntryWithItsMnemonic() {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        QMenu* shown = form->findChild<QMenu*>(menu);
        QVERIFY(shown);
        QCOMPARE(Entries(shown), entries);
        // Mnemonics have to be unique within one menu only, so the set starts empty for each data
        // row. With two equal ones Qt would just move the selection between the entries instead of
        // triggering either.
        QSet<QChar> mnemonics;
        for (QAction* action : shown->actions()) {
            if (action->isSeparator()) continue;
            const qsizetype at = action->text().indexOf(u'&');
            QVERIFY2(at >= 0, qPrintable(action->text()));
            // The key is the character after the "&", in lower case, since "&S" and "&s" answer to
            // the same key.
            const QChar key = action->text().at(at + 1).toLower();
            QVERIFY2(!mnemonics.contains(key), qPrintable(action->text()));
            mnemonics.insert(key);
        }
    }

    // One action a key: Qt fires neither of two.
    void everyShortcutBelongsToOneAction() {
        // toString() gives the portable form such as "Ctrl+S", which does not change with the
        // language of the system, so plain literals can be looked up in the set.
        QSet<QString> keys;
        for (QAction* action : form->actions())
            for (const QKeySequence& key : action->shortcuts()) {
                QVERIFY2(!keys.contains(key.toString()), qPrintable(key.toString()));
                keys.insert(key.toString());
            }
        // These keys must exist; further shortcuts are allowed as long as they are unique.
        for (const char* key : {"Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+Q", "Ctrl+Z", "Ctrl+I", "Ctrl+E", "Ctrl+Shift+C", "F1"})
            QVERIFY2(keys.contains(QString::fromLatin1(key)), key);
    }

    // The same actions as the context menus; undo says what it undoes and
    // is disabled with nothing to undo; "Rechnen" calculates.
    void enabledStatesFollowTheWindow() {
        QAction* undo = Entry("EditMenu", QStringLiteral("Rückgängig"));
        // Compares pointers: menu and grid hold the same QAction, so text and enabled state cannot
        // drift apart.
        QVERIFY(undo == Grid()->Actions().undo && !undo->isEnabled());
        QVERIFY(Entry("EditMenu", QStringLiteral("Ergebnisse kopieren"))->isEnabled());  // it says why it copies nothing
        TypeCell(0, 1, QStringLiteral("1"));
        QVERIFY(undo->isEnabled());
        QVERIFY2(undo->text().startsWith(QStringLiteral("&Rückgängig: ")), qPrintable(undo->text()));
        // Gives the points (1, 3), (2, 5) and (3, 7), which lie exactly on y = 2x + 1, so the
        // slope shown below must be 2 without any rounding.
        FillRows(3, [](int column, int row) { return QString::number(column == 0 ? row : 2 * row + 1); });
        Entry("EvaluationMenu", QStringLiteral("Rechnen"))->trigger();
        QCoreApplication::processEvents();  // the entry runs once its press has returned
        QVERIFY(reports.empty());
        QCOMPARE(form->Label2->text(), QStringLiteral("2,000000E+00"));
        QVERIFY(form->Button3->isEnabled());
        undo->trigger();  // back to before the last fill: the results are stale
        QVERIFY(!form->Button3->isEnabled());
        QVERIFY(Entry("EditMenu", QStringLiteral("Wiederherstellen"))->isEnabled());
    }

    // An opened file is listed first; one that is gone is named and leaves.
    void recentFiles() {
        // Starts from an empty list, so that the first place can only belong to the file opened
        // here.
        for (const QString& path : RecentFiles()) ForgetRecentFile(path);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("messung.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x;y\n1;2\n2;4\n3;7\n");
        file.close();
        form->OpenFile(path);
        QVERIFY2(reports.empty(), qPrintable(LastReport()));
        QCOMPARE(RecentFiles().value(0), path);
        QMenu* recent = Menu("RecentMenu");
        // Stands in for the user opening the menu, so its entries are brought up to date without a
        // popup on the screen.
        emit recent->aboutToShow();
        // The entry shows the file's name without its folder, and its number serves as the
        // mnemonic.
        QCOMPARE(recent->actions().value(0)->text(), QStringLiteral("&1 messung.csv"));
        // Deleted only after the menu was filled, so the entry is still there to be chosen and
        // leads to a file that no longer exists.
        QVERIFY(QFile::remove(path));
        recent->actions().value(0)->trigger();
        QCoreApplication::processEvents();
        QVERIFY2(LastReport().contains(QStringLiteral("gibt es nicht mehr")), qPrintable(LastReport()));
        QVERIFY(!RecentFiles().contains(path));
    }

    // The command line's file takes the open path: a missing one is named in
    // the window's message, and the table stays empty.
    void aFileFromTheCommandLine() {
        form->OpenFile(QStringLiteral("/nicht/da/messung.csv"));
        QVERIFY2(LastReport().contains(QStringLiteral("messung.csv")), qPrintable(LastReport()));
        QCOMPARE(Grid()->Cells(0, 1), QString());
    }

    void aboutNamesVersionLicenceAndLibraries() {
        const QString text = AboutText();
        // The version macro is a string literal joined to the name at compile time. The blank
        // after a library's name leaves room for what follows it, so the name alone at the end of
        // the text would not pass.
        for (const char* part : {"Lineare Regression " REGRESSION_VERSION, "GPL-3.0-or-later", "Qt ", "QCustomPlot ",
                                 "GMP ", "MPFR ", "Boost "})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        Entry("HelpMenu", QStringLiteral("Über"))->trigger();
        // The box has to open without an event loop of its own; otherwise control would not come
        // back here to look at it and close it.
        QCoreApplication::processEvents();
        auto* box = form->findChild<QMessageBox*>(QStringLiteral("AboutBox"));
        QVERIFY(box && box->isVisible());
        box->close();
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file, not in a
// header.
REGRESSION_TEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
