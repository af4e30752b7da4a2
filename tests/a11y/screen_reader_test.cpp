// The role a screen reader reads for a panel. (Announcements need the accessibility bus: the
// offscreen platform has none, so they are checked by the real-window tests beside this one.)
#include <gtest/gtest.h>

#include <vector>

#include <QAccessible>
#include <QWidget>

#include "panel_frame.h"

namespace {

class PanelWithControls : public PanelFrame {
public:
    explicit PanelWithControls(QWidget* parent)
        : PanelFrame(parent, "Panel9", QRect(48, 0, 100, 100), Qt::gray) {}
};

}  // namespace

TEST(ScreenReader, PanelsArePanesInsideTheWindow) {
    QWidget window;
    PanelFrame* panel = new PanelFrame(&window, "Panel8", QRect(0, 0, 40, 40), Qt::gray);
    PanelFrame* derived = new PanelWithControls(&window);
    for (PanelFrame* frame : std::vector<PanelFrame*>{panel, derived}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(frame);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Pane) << frame->objectName().toStdString();
        EXPECT_EQ(iface->parent()->object(), &window);
    }
}
