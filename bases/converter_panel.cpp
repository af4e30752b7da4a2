#include "converter_panel.h"

#include "error_guard.h"

ConverterPanel::ConverterPanel(QWidget* parent, ErrorGuard& guard)
    : PanelFrame(parent, "Panel4", QRect(48, 0, 233, 225), QColor(0xFF, 0xFF, 0x00)), m_guard(guard) {}
