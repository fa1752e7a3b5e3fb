#pragma once

#include "AppStartup.h"

#include <QGuiApplication>
#include <QTest>

// main() for tests that bring up the app's window: the same process and application
// preparation as the shipped program, then the QtTest runner.
#define ZENTU_GUI_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[]) {                                                             \
        zentu::AppStartup::prepareProcess();                                                       \
        QGuiApplication app(argc, argv);                                                           \
        zentu::AppStartup::prepareApplication(app);                                                \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
