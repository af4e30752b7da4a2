// A mode panel as the window lays it out: a plain raised panel without caption, at a fixed
// place and size, with its own background colour. The window talks to a panel only through this
// small interface (show, hide, colour); what a panel holds is its own business.
#pragma once

#include <QColor>
#include <QFrame>

class PanelFrame : public QFrame {
    Q_OBJECT
public:
    PanelFrame(QWidget* parent, const char* name, QRect geometry, QColor background);

    void setBackground(const QColor& colour);
    // The style's own panel colour, whatever the window around it shows.
    void setDefaultBackground();
    // No background at all: what lies beneath the panel shows through; only the frame is drawn.
    void setNoBackground();
};
