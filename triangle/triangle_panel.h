// Panel2, the triangle solver: eleven fields, "Вычеслить" and the clear button.
#pragma once

#include "panel_frame.h"

class ErrorGuard;

class TrianglePanel : public PanelFrame {
    Q_OBJECT
public:
    TrianglePanel(QWidget* parent, ErrorGuard& guard, char separator);

private:
    ErrorGuard& m_guard;
};
