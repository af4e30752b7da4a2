#include "panel_frame.h"

PanelFrame::PanelFrame(QWidget* parent, const char* name, QRect geometry, QColor background)
    : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setGeometry(geometry);
    setAutoFillBackground(true);
    setBackground(background);
    hide();
}

void PanelFrame::setBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}
