#include "tform1.h"

#include <QEvent>
#include <QFont>
#include <QPushButton>

#include "colour_panel.h"
#include "colour_scheme.h"
#include "converter_panel.h"
#include "calculator_panel.h"
#include "error_guard.h"
#include "menu_panel.h"
#include "quadratic_panel.h"
#include "side_bar.h"
#include "triangle_panel.h"

namespace {

struct SideBarEntry {
    const char* button;
    const char* image;
    Qt::CursorShape cursor;
};

// Buttons stand 40 pixels apart and are 41 high, so neighbours overlap by one pixel.
constexpr std::array<SideBarEntry, 5> kSideBar{{
    {"SpeedButton1", "Image1", Qt::DragCopyCursor},
    {"SpeedButton2", "Image2", Qt::DragCopyCursor},
    {"SpeedButton3", "Image3", Qt::DragCopyCursor},
    {"SpeedButton4", "Image4", Qt::DragCopyCursor},
    {"SpeedButton5", "Image5", Qt::UpArrowCursor},
}};

}  // namespace

TForm1::TForm1(ErrorGuard& guard, ColourScheme& scheme, char decimalSeparator)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_guard(guard),
      m_scheme(scheme) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    QFont font("Arial");
    font.setPixelSize(11);
    setFont(font);
    // Until the first side-bar click the window shows the button-face colour.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);

    for (std::size_t i = 0; i < kSideBar.size(); ++i) {
        const int top = 40 * static_cast<int>(i);
        auto* button = new QPushButton(this);
        button->setObjectName(kSideBar[i].button);
        button->setGeometry(0, top, 41, 41);
        button->setCursor(kSideBar[i].cursor);
        button->setFocusPolicy(Qt::NoFocus);
        auto* image = new SideBarPicture(this, kSideBar[i].image, QPoint(8, top + 8),
                                         DrawSideBarPicture(static_cast<int>(i)));
        image->setCursor(kSideBar[i].cursor);
        const int mode = static_cast<int>(i);
        connect(button, &QPushButton::clicked, this, [this, mode] { ShowMode(mode); });
        connect(image, &SideBarPicture::clicked, this, [this, mode] { ShowMode(mode); });
        m_speedButtons[i] = button;
        m_images[i] = image;
    }

    m_modePanels = {new CalculatorPanel(this, guard, decimalSeparator),
                    new TrianglePanel(this, guard, decimalSeparator),
                    new QuadraticPanel(this, guard, decimalSeparator), new ConverterPanel(this, guard),
                    new MenuPanel(this)};
    m_panel6 = new ColourPanel(this);
    m_panel6->raise();

    for (QObject* child : children()) {
        if (child->isWidgetType()) {
            child->installEventFilter(this);
        }
    }
    move(310, 23);
    FitClientToChildren();
}

void TForm1::ShowMode(int mode) {
    m_guard.Run([this, mode] {
        for (std::size_t i = 0; i < m_modePanels.size(); ++i) {
            m_modePanels[i]->setVisible(static_cast<int>(i) == mode);
        }
    });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        FitClientToChildren();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FitClientToChildren() {
    int width = 0;
    int height = 0;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isWindow() && widget->isVisibleTo(this)) {
            width = std::max(width, widget->geometry().right() + 1);
            height = std::max(height, widget->geometry().bottom() + 1);
        }
    }
    setFixedSize(width, height);
}
