// Panel4, the number-base converter: four fields, the base buttons, the keypad and the progress bar.
#pragma once

#include "panel_frame.h"

class ErrorGuard;

class ConverterPanel : public PanelFrame {
    Q_OBJECT
public:
    ConverterPanel(QWidget* parent, ErrorGuard& guard);

private:
    ErrorGuard& m_guard;
};
