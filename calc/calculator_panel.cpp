#include "calculator_panel.h"

#include "error_guard.h"

CalculatorPanel::CalculatorPanel(QWidget* parent, ErrorGuard& guard, char /*separator*/)
    : PanelFrame(parent, "Panel1", QRect(48, 0, 233, 329), QColor(0xFF, 0x00, 0x00)),
      m_guard(guard) {}
