#include "modal_watchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

ModalWatchdog* ModalWatchdog::s_instance = nullptr;

ModalWatchdog::ModalWatchdog() {
    s_instance = this;
    connect(&m_timer, &QTimer::timeout, this, &ModalWatchdog::check);
    m_timer.start(200);
}

void ModalWatchdog::check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || expected) {
        return;
    }
    ADD_FAILURE() << "unexpected modal window: " << modal->windowTitle().toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}
