#include "panel_frame.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace {

// A panel is a pane inside the window. The toolkit would show a QFrame as a frame, the role of a
// top-level window, and a screen reader that looks for the window around the focused control
// stops there and finds it inactive, so it never speaks the focus inside a panel.
QAccessibleInterface* PanelAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("PanelFrame") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

}  // namespace

PanelFrame::PanelFrame(QWidget* parent, const char* name, QRect geometry, QColor background)
    : QFrame(parent) {
    // Before the first panel exists, so that no interface of a panel is made without it.
    static const bool roleInstalled = (QAccessible::installFactory(PanelAccessible), true);
    (void)roleInstalled;
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setGeometry(geometry);
    setBackground(background);
    hide();
}

void PanelFrame::setBackground(const QColor& colour) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void PanelFrame::setDefaultBackground() {
    setBackground(QApplication::palette(this).color(QPalette::Window));
}

void PanelFrame::setNoBackground() {
    setAutoFillBackground(false);
}

void PanelFrame::setVisible(bool visible) {
    if (visible && !m_built) {
        m_built = true;
        Build();
    }
    QFrame::setVisible(visible);
}
