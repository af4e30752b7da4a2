// The real window for widget tests that run on both platforms: driven without QtTest, which the
// Windows Qt lacks. Buttons are pressed through click() or, as from the keyboard, by Space on the
// focused button; keys go to a control as the events the keyboard sends.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWindow>

#include "colour_scheme.h"
#include "recording_reporter.h"
#include "tform1.h"

// Runs the event loop until `done()` holds, for at most `milliseconds`; returns whether it held.
template <class Done>
bool ProcessEventsUntil(Done done, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// One key pressed and released on `target`, carrying `text` as the character it types.
inline void SendKey(QWidget* target, Qt::Key key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Each character of `text` typed into `target` (characters that have a key of their own).
inline void SendText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        SendKey(target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
    }
}

class DrivenForm : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(guard, scheme, ',');
        // Never activated: these tests send their input to the controls, and on a display shared
        // with tests that type into another program's window, an activated window would take
        // the keyboard from it.
        form->setAttribute(Qt::WA_ShowWithoutActivating);
        form->show();
        ASSERT_TRUE(ProcessEventsUntil([this] {
            return form->windowHandle() != nullptr && form->windowHandle()->isExposed();
        }));
    }

    template <class T>
    T* find(const char* name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Runs the button's action as a click does, then what the action left queued.
    void press(const char* name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        button->click();
        QApplication::processEvents();
    }

    // Moves the focus to the button as Tab does and presses Space on it.
    void pressBySpace(const char* name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        SendKey(button, Qt::Key_Space, QStringLiteral(" "));
        QApplication::processEvents();
    }

    RecordingReporter reporter;
    ErrorGuard guard{reporter};
    ColourScheme scheme;
    std::unique_ptr<TForm1> form;
};
