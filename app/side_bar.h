// The side bar: five square buttons at the left edge, each with a 25 × 25 picture laid over its
// middle. A click on a picture counts as a click on its button; a disabled picture takes none.
#pragma once

#include <QLabel>
#include <QPixmap>

class SideBarPicture : public QLabel {
    Q_OBJECT
public:
    SideBarPicture(QWidget* parent, const char* name, QPoint topLeft, const QPixmap& picture);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// The picture of side-bar button `which` (0 to 4), drawn black on white.
QPixmap DrawSideBarPicture(int which);
