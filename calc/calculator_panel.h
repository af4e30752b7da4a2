// Panel1, the calculator mode: forwards key clicks and typed characters to the calculator state and
// copies its texts into the display, the indicators and the entry field.
#pragma once

#include "panel_frame.h"

class ErrorGuard;

class CalculatorPanel : public PanelFrame {
    Q_OBJECT
public:
    CalculatorPanel(QWidget* parent, ErrorGuard& guard, char separator);

private:
    ErrorGuard& m_guard;
};
