#pragma once
// QTEST_MAIN for this program's test files: the application is set up as the
// program sets it up (German Qt texts, fonts, style) before the tests run.
// File dialogs are Qt's own, which a test can drive through its widgets;
// the program itself uses the desktop's. Settings (folders, recent files) go
// to Qt's test location, never to the user's.

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include "ui/platform/application.h"

#define REGRESSION_TEST_MAIN(TestClass)                    \
    int main(int argc, char** argv) {                      \
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); \
        QStandardPaths::setTestModeEnabled(true);          \
        QApplication application(argc, argv);              \
        platform::InitializeApplication(application);      \
        QTEST_SET_MAIN_SOURCE_PATH                         \
        TestClass test;                                    \
        return QTest::qExec(&test, argc, argv);            \
    }
