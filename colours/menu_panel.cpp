#include "menu_panel.h"

#include <QPushButton>

MenuPanel::MenuPanel(QWidget* parent)
    : PanelFrame(parent, "Panel5", QRect(48, 8, 113, 73), QColor(0x00, 0x00, 0xFF)),
      m_button77(new QPushButton(QString::fromUtf8("Окраска"), this)) {
    m_button77->setObjectName("Button77");
    m_button77->setGeometry(8, 8, 97, 25);
    m_button77->setCursor(Qt::PointingHandCursor);
}
