// A colour preview of the colour settings panel: a filled rectangle with a one-pixel black
// outline. With the default colour it shows the style's base (field) colour; with no colour it
// is only the outline, the panel showing through.
#pragma once

#include <QWidget>

#include "screen_colour.h"

class ColourShape : public QWidget {
    Q_OBJECT
public:
    ColourShape(QWidget* parent, const char* name, QRect geometry);

    void setFill(const ScreenColour& fill);
    const ScreenColour& fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenColour m_fill;
};
