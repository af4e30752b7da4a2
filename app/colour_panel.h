// Panel6, the colour settings panel: one row per colour slot (name, field, preview) and
// "назад". It lies above every other panel and the side bar.
#pragma once

#include "panel_frame.h"

class ColourPanel : public PanelFrame {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* parent);
};
