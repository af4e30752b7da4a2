// The guard at the event boundary, and the real error box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app_error.h"
#include "error_guard.h"
#include "modal_watchdog.h"
#include "recording_reporter.h"

// The action is cut off at the throw, so steps stays 1, and the guard turns the exception into a
// single report with a full stop added to the thrown text.
TEST(ErrorGuard, StopsTheActionAtTheFailingStepAndReportsOnce) {
    RecordingReporter reporter;
    ErrorGuard guard(reporter);
    int steps = 0;
    guard.Run([&] {
        ++steps;
        throw AppError("File access denied");
        ++steps;  // never reached
    });
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(reporter.texts.size(), 1U);
    EXPECT_EQ(reporter.texts[0], "File access denied.");

    // The same guard is used again after a failure: this action succeeds, so the report count must
    // stay at 1.
    guard.Run([&] { ++steps; });
    EXPECT_EQ(reporter.texts.size(), 1U);
}

TEST(MessageBoxReporter, ShowsACriticalBoxCaptionedWithTheApplicationTitle) {
    MessageBoxReporter reporter;
    ErrorGuard guard(reporter);
    // Raised around the one deliberate box and lowered as soon as Run returns, so that the shared
    // instance does not carry it into later tests.
    ModalWatchdog::instance()->expected = true;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // The timer must be started before Run, which blocks while the modal box is open. The box's
    // own event loop fires it, and the click on OK closes the box and lets Run return.
    QTimer::singleShot(100, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    guard.Run([] { throw AppError("Floating point division by zero"); });
    ModalWatchdog::instance()->expected = false;
    EXPECT_EQ(caption.toStdString(), "Фунты->Килограммы");
    EXPECT_EQ(text.toStdString(), "Floating point division by zero.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}
