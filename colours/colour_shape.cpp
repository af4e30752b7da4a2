#include "colour_shape.h"

#include <QPainter>

ColourShape::ColourShape(QWidget* parent, const char* name, QRect geometry) : QWidget(parent) {
    setObjectName(name);
    setGeometry(geometry);
}

void ColourShape::setFill(const ScreenColour& fill) {
    m_fill = fill;
    update();
}

void ColourShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    switch (m_fill.kind) {
        case ScreenColour::Kind::Colour:
            p.fillRect(inside, m_fill.colour);
            break;
        case ScreenColour::Kind::ControlDefault:
            p.fillRect(inside, palette().color(QPalette::Base));
            break;
        case ScreenColour::Kind::None:
            break;
    }
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
