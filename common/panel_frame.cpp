#include "panel_frame.h"

#include <QApplication>

#include "screen_reader.h"

PanelFrame::PanelFrame(QWidget* parent, const char* name, QRect geometry, QColor background)
    : QFrame(parent) {
    // Before the first panel exists, so that no interface of a panel is made without it.
    InstallScreenReaderSupport();
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setGeometry(geometry);
    setBackground(background);
    hide();
}

void PanelFrame::setBackground(const QColor& colour) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void PanelFrame::setDefaultBackground() {
    setBackground(QApplication::palette(this).color(QPalette::Window));
}

void PanelFrame::setNoBackground() {
    setAutoFillBackground(false);
}

void PanelFrame::setVisible(bool visible) {
    if (visible) {
        Prepare();
        if (!m_textsPut) {
            m_textsPut = true;
            PutTexts();
        }
    }
    QFrame::setVisible(visible);
}

void PanelFrame::Prepare() {
    if (m_built) return;
    m_built = true;
    Build();
    ensurePolished();
}
