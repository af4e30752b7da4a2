// Building a panel's controls: they take the font of the window around the panel, and what the
// toolkit shows outside the window keeps its fonts, also when a build stops at a failure.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QWidget>

#include "panel_frame.h"

namespace {

QFont WindowFont() {
    QFont font("Arial");
    font.setPixelSize(11);
    return font;
}

std::string Name(const QFont& font) {
    return font.toString().toStdString();
}

// A panel holding one line edit, which notes the default font it was made under.
class FieldPanel : public PanelFrame {
public:
    FieldPanel(QWidget* parent, bool failing)
        : PanelFrame(parent, "Panel9", QRect(48, 0, 100, 40), Qt::white), m_failing(failing) {}
    QFont defaultWhileBuilt;

protected:
    void Build() override {
        defaultWhileBuilt = QGuiApplication::font();
        auto* field = new QLineEdit(QStringLiteral("20"), this);
        field->setObjectName("Edit9");
        if (m_failing) {
            throw std::runtime_error("out of memory");
        }
    }

private:
    bool m_failing;
};

class PanelFrameTest : public testing::Test {
protected:
    void SetUp() override {
        window.setFont(WindowFont());
        // What a platform theme gives message boxes.
        QApplication::setFont(boxFont, "QMessageBox");
    }
    void TearDown() override { QApplication::setFont(QFont(), "QMessageBox"); }

    void expectToolkitFontsKept() {
        EXPECT_EQ(Name(QGuiApplication::font()), Name(defaultFont));
        EXPECT_EQ(Name(QApplication::font("QMessageBox")), Name(boxFont));
    }

    QWidget window;
    const QFont defaultFont = QGuiApplication::font();
    const QFont boxFont{"Liberation Serif", 13};
};

TEST_F(PanelFrameTest, ControlsAreMadeUnderTheWindowsFontWhichTheyKeep) {
    FieldPanel panel(&window, false);
    panel.Prepare();
    EXPECT_EQ(Name(panel.defaultWhileBuilt), Name(window.font()));
    EXPECT_EQ(Name(panel.findChild<QLineEdit*>("Edit9")->font()), Name(window.font()));
    expectToolkitFontsKept();
}

TEST_F(PanelFrameTest, ABuildThatFailsLeavesTheToolkitsFontsAsTheyWere) {
    FieldPanel panel(&window, true);
    EXPECT_THROW(panel.Prepare(), std::runtime_error);
    expectToolkitFontsKept();
}

}  // namespace
