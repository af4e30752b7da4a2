#include "side_bar.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SideBarPicture::SideBarPicture(QWidget* parent, const char* name, QPoint topLeft,
                               const QPixmap& picture)
    : QLabel(parent) {
    setObjectName(name);
    setGeometry(QRect(topLeft, QSize(25, 25)));
    setPixmap(picture);
}

void SideBarPicture::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void SideBarPicture::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && isEnabled()) {
        emit clicked();
    }
}

namespace {

void DrawText(QPainter& p, QRect box, int pixelSize, const QString& text, bool bold = false) {
    QFont f("Arial");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter, text);
}

void DrawCalculator(QPainter& p) {
    p.drawRect(5, 1, 14, 22);
    p.drawRect(7, 3, 10, 4);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            p.fillRect(7 + col * 4, 9 + row * 3 + row, 2, 2, Qt::black);
        }
    }
}

void DrawTriangle(QPainter& p) {
    const QPoint a(3, 19), b(13, 5), c(22, 19);
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(c, a);
    QPen dashed(Qt::black, 1, Qt::DotLine);
    p.setPen(dashed);
    p.drawLine(13, 6, 13, 19);
    p.setPen(Qt::black);
    DrawText(p, QRect(0, 18, 6, 7), 7, "A");
    DrawText(p, QRect(10, -1, 7, 7), 7, "B");
    DrawText(p, QRect(19, 18, 6, 7), 7, "C");
    DrawText(p, QRect(14, 11, 5, 7), 7, "h");
}

void DrawQuadratic(QPainter& p) {
    DrawText(p, QRect(0, 2, 25, 10), 8, "ax²+bx");
    DrawText(p, QRect(0, 13, 25, 10), 8, "+c=0");
}

void DrawBinary(QPainter& p) {
    DrawText(p, QRect(0, 0, 25, 8), 8, "0101");
    DrawText(p, QRect(0, 8, 25, 8), 8, "1100");
    DrawText(p, QRect(0, 16, 25, 8), 8, "0110");
}

void DrawTools(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.drawEllipse(QRectF(1.5, 1.5, 22, 22));
    // A screwdriver from top left to bottom right, a wrench across it.
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(18, 18));
    p.drawLine(QPointF(18, 7), QPointF(7, 18));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(17.5, 17.5), 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(18.5, 6.5), 2.6, 2.6);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(18.5, 3.5, 3, 3));
}

}  // namespace

QPixmap DrawSideBarPicture(int which) {
    QPixmap picture(25, 25);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    switch (which) {
        case 0: DrawCalculator(p); break;
        case 1: DrawTriangle(p); break;
        case 2: DrawQuadratic(p); break;
        case 3: DrawBinary(p); break;
        default: DrawTools(p); break;
    }
    return picture;
}
