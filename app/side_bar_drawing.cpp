#include "side_bar_drawing.h"

#include <cmath>

#include <QFont>
#include <QPainter>
#include <QPen>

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
            p.fillRect(8 + col * 3 + col, 10 + row * 3, 2, 2, Qt::black);
        }
    }
}

void DrawTriangle(QPainter& p) {
    const QPoint a(4, 18), b(12, 7), c(21, 18);
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(c, a);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(12, 8, 12, 17);
    p.setPen(Qt::black);
    QFont f("Arial");
    f.setPixelSize(7);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    // Letters by their baselines: B above the apex, A and C below the base corners.
    p.drawText(QPoint(10, 6), "B");
    p.drawText(QPoint(0, 25), "A");
    p.drawText(QPoint(20, 25), "C");
    p.drawText(QPoint(14, 16), "h");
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

int SideBarPicturePixels(qreal ratio) {
    return static_cast<int>(std::ceil(kSideBarPictureSize * ratio - 1e-9));
}

QImage PaintSideBarPicture(int which, qreal ratio) {
    const int pixels = SideBarPicturePixels(ratio);
    QImage picture(pixels, pixels, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    switch (which) {
        case 0:
            DrawCalculator(p);
            break;
        case 1:
            DrawTriangle(p);
            break;
        case 2:
            DrawQuadratic(p);
            break;
        case 3:
            DrawBinary(p);
            break;
        default:
            DrawTools(p);
            break;
    }
    return picture;
}
