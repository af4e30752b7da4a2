// main() for the widget tests of the Windows build, under Wine: one QApplication on the Windows
// platform (the one the program runs on, with its fonts, display scale and UI Automation bridge),
// in the C locale, with a watchdog that fails the test (instead of hanging) when a modal box
// opens unexpectedly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "modal_watchdog.h"

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    ModalWatchdog watchdog;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
