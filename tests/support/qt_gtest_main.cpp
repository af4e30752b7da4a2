// main() for widget tests: one QApplication on the offscreen platform, in the C locale, with a
// watchdog that fails the test (instead of hanging) when a modal box opens unexpectedly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include "modal_watchdog.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    ModalWatchdog watchdog;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
