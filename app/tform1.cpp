#include "tform1.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPushButton>

#include "calculator_panel.h"
#include "colour_fields.h"
#include "colour_panel.h"
#include "colour_scheme.h"
#include "converter_panel.h"
#include "error_guard.h"
#include "menu_panel.h"
#include "palette.h"
#include "quadratic_panel.h"
#include "screen_colour.h"
#include "settings_file.h"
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

TForm1::TForm1(ErrorGuard& guard, ColourScheme& scheme, char decimalSeparator,
               SettingsFile& settings)
    : TForm1(guard, scheme, decimalSeparator, nullptr, &settings) {}

TForm1::TForm1(ErrorGuard& guard, ColourScheme& scheme, char decimalSeparator)
    : TForm1(guard, scheme, decimalSeparator, std::make_unique<SettingsFile>(kSettingsFileName),
             nullptr) {}

TForm1::~TForm1() = default;

TForm1::TForm1(ErrorGuard& guard, ColourScheme& scheme, char decimalSeparator,
               std::unique_ptr<SettingsFile> ownSettings, SettingsFile* settings)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_guard(guard),
      m_scheme(scheme),
      m_ownSettings(std::move(ownSettings)),
      m_settings(settings != nullptr ? *settings : *m_ownSettings) {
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
        auto* image =
            new SideBarPicture(this, kSideBar[i].image, QPoint(8, top + 8), static_cast<int>(i));
        image->setCursor(kSideBar[i].cursor);
        const int mode = static_cast<int>(i);
        connect(button, &QPushButton::clicked, this, [this, mode] { ShowMode(mode); });
        connect(image, &SideBarPicture::clicked, this, [this, mode] { ShowMode(mode); });
        m_speedButtons[i] = button;
        m_images[i] = image;
    }

    auto* menu = new MenuPanel(this);
    m_modePanels = {new CalculatorPanel(this, guard, decimalSeparator),
                    new TrianglePanel(this, guard, decimalSeparator),
                    new QuadraticPanel(this, guard, decimalSeparator),
                    new ConverterPanel(this, guard), menu};
    m_panel6 = new ColourPanel(this);
    m_panel6->raise();
    connect(menu->colourButton(), &QPushButton::clicked, this, &TForm1::Button77Click);
    connect(m_panel6->backButton(), &QPushButton::clicked, this, &TForm1::Button81Click);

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
        ApplyColourScheme();
    });
}

void TForm1::ApplyColourScheme() {
    const QPalette style = QApplication::palette();
    std::array<ScreenColour, kColourSlotCount> colour;
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        colour[slot] = ToScreenColour(PaletteColour(m_scheme.index[slot]), style);
    }
    PaintWindow(*this, colour[WindowIndex]);
    for (std::size_t i = 0; i < m_modePanels.size(); ++i) {
        PaintPanel(*m_modePanels[i], colour[CalculatorIndex + i]);
    }
    PaintPanel(*m_panel6, colour[WindowIndex]);
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        m_panel6->setPreview(slot, colour[slot]);
    }
}

void TForm1::SetSideBarEnabled(bool enabled) {
    for (SideBarPicture* image : m_images) {
        image->setEnabled(enabled);
    }
    for (QPushButton* button : m_speedButtons) {
        button->setEnabled(enabled);
    }
}

void TForm1::Button77Click() {
    m_guard.Run([this] {
        m_panel6->setFieldTexts(ColourFieldTexts(m_scheme));
        SetSideBarEnabled(false);
        m_panel6->show();
    });
}

void TForm1::Button81Click() {
    m_guard.Run([this] {
        // All six fields are checked before anything changes, so a bad one leaves the panel open.
        m_scheme = TakeColourFields(m_panel6->fieldTexts());
        SetSideBarEnabled(true);
        m_panel6->hide();
        ApplyColourScheme();
        m_settings.SaveSettings(m_scheme);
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
