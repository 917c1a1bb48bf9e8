#pragma once
// QTEST_MAIN for this program's test files: the application is set up as the
// program sets it up (German Qt texts, fonts, style) before the tests run.

#include <QApplication>
#include <QTest>

#include "ui/platform/application.h"

#define REGRESSION_TEST_MAIN(TestClass)                    \
    int main(int argc, char** argv) {                      \
        QApplication application(argc, argv);              \
        platform::InitializeApplication(application);      \
        QTEST_SET_MAIN_SOURCE_PATH                         \
        TestClass test;                                    \
        return QTest::qExec(&test, argc, argv);            \
    }
