// Panel3, the quadratic-equation solver: three coefficient fields, "Вычислить" and two labels.
#pragma once

#include "panel_frame.h"

class ErrorGuard;

class QuadraticPanel : public PanelFrame {
    Q_OBJECT
public:
    QuadraticPanel(QWidget* parent, ErrorGuard& guard, char separator);

private:
    ErrorGuard& m_guard;
};
