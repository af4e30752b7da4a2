// Panel5, the menu panel: one button, "Окраска", that opens the colour settings panel.
#pragma once

#include "panel_frame.h"

class QPushButton;

class MenuPanel : public PanelFrame {
    Q_OBJECT
public:
    explicit MenuPanel(QWidget* parent);

    QPushButton* colourButton() const { return m_button77; }

private:
    QPushButton* m_button77;
};
