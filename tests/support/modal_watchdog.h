// Closes any modal dialog that a test did not ask for and records a failure, so that a widget
// test never waits for a click that will not come. A test that expects a box sets `expected`.
#pragma once

#include <QObject>
#include <QTimer>

class ModalWatchdog : public QObject {
    Q_OBJECT
public:
    ModalWatchdog();
    static ModalWatchdog* instance() { return s_instance; }
    // What its check's timer events go to, which a test counting the program's can leave out.
    const QObject* timer() const { return &m_timer; }
    bool expected = false;

private:
    void check();
    QTimer m_timer;
    static ModalWatchdog* s_instance;
};
