#include "colour_panel.h"

ColourPanel::ColourPanel(QWidget* parent)
    : PanelFrame(parent, "Panel6", QRect(8, 0, 185, 169), parent->palette().color(QPalette::Button)) {}
