#include "triangle_panel.h"

#include "error_guard.h"

TrianglePanel::TrianglePanel(QWidget* parent, ErrorGuard& guard, char /*separator*/)
    : PanelFrame(parent, "Panel2", QRect(48, 0, 233, 153), QColor(0xC0, 0xDC, 0xC0)), m_guard(guard) {}
