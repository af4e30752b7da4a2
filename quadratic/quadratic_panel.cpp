#include "quadratic_panel.h"

#include "error_guard.h"

QuadraticPanel::QuadraticPanel(QWidget* parent, ErrorGuard& guard, char /*separator*/)
    : PanelFrame(parent, "Panel3", QRect(48, 0, 233, 161), QColor(0x00, 0xFF, 0x00)), m_guard(guard) {}
