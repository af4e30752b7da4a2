// The side bar: five square buttons at the left edge, each with a 25 × 25 picture laid over its
// middle. A click on a picture counts as a click on its button; a disabled picture takes none.
// Each picture is shown at the device pixel ratio of the screen it is on, and drawn anew when the
// window moves to a screen with another ratio, so that it stays sharp at every display scale.
#pragma once

#include <QLabel>
#include <QPixmap>

class SideBarPicture : public QLabel {
    Q_OBJECT
public:
    // `which` is the picture's number, 0 to 4 (see DrawSideBarPicture).
    SideBarPicture(QWidget* parent, const char* name, QPoint topLeft, int which);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Shows the picture for the widget's present device pixel ratio, unless it already does.
    void FollowDevicePixelRatio();

    int m_which;
    qreal m_ratio = 0;  // the ratio the shown picture was made for
    bool m_pressed = false;
};

// The picture of side-bar button `which` (0 to 4), black on white, for device pixel ratio `ratio`:
// rendered at build time for the ratios 1, 1.25, 1.5, 2 and 3, painted now for any other.
QPixmap DrawSideBarPicture(int which, qreal ratio = 1);
