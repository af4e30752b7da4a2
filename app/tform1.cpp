#include "tform1.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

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
    Qt::Key shortcut;  // with Alt
    const char* mode;  // what a screen reader calls the button, its picture and its panel
};

// Buttons stand 40 pixels apart and are 41 high, so neighbours overlap by one pixel.
constexpr std::array<SideBarEntry, 5> kSideBar{{
    {"SpeedButton1", "Image1", Qt::DragCopyCursor, Qt::Key_1, "Калькулятор"},
    {"SpeedButton2", "Image2", Qt::DragCopyCursor, Qt::Key_2, "Треугольник"},
    {"SpeedButton3", "Image3", Qt::DragCopyCursor, Qt::Key_3, "Квадратное уравнение"},
    {"SpeedButton4", "Image4", Qt::DragCopyCursor, Qt::Key_4, "Системы счисления"},
    {"SpeedButton5", "Image5", Qt::UpArrowCursor, Qt::Key_5, "Меню"},
}};

// The pause before each step of the work done while the program is idle (see TForm1::event).
// Until the first step, the window system has the processor to map the window and put its
// first picture on the screen; between two steps, whatever else wants it comes first.
constexpr int kIdleStepPauseMs = 20;

// Loads `font`: the font database (the whole font configuration is read) and the font file
// that the panels' texts are written in. The side bar alone shows no text, so the first panel
// shown would otherwise pay for that on the user's key. Nothing is laid out or drawn here: what
// the first picture of a panel adds to that (shaping, the glyphs of its texts) is quick, and
// kept in memory only once a panel has been on the screen.
void LoadFont(const QFont& font) {
    (void)QFontMetrics(font).height();
}

}  // namespace

// Holds the window's size while an action shows and hides its panels, and fits it once when the
// action's steps on the window are done. Fitting after every single show or hide would resize
// the window to the bare side bar and back, and the screen would show each step. Nested holds
// fit when the outermost ends, also when the action stops at a failure.
class TForm1::OneResize {
public:
    explicit OneResize(TForm1& form) : m_form(form) { ++m_form.m_resizeHeld; }
    OneResize(const OneResize&) = delete;
    OneResize& operator=(const OneResize&) = delete;
    ~OneResize() {
        if (--m_form.m_resizeHeld == 0) {
            m_form.FitClientToChildren();
        }
    }

private:
    TForm1& m_form;
};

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
        // Tab reaches the side bar, a click does not take the focus from the panel.
        button->setFocusPolicy(Qt::TabFocus);
        auto* image =
            new SideBarPicture(this, kSideBar[i].image, QPoint(8, top + 8), static_cast<int>(i));
        image->setCursor(kSideBar[i].cursor);
        const QKeySequence keys(Qt::ALT | kSideBar[i].shortcut);
        const QString mode = QString::fromUtf8(kSideBar[i].mode);
        const QString shortcutText = keys.toString(QKeySequence::PortableText);
        const QString tip = mode + " (" + shortcutText + ")";
        // The description says the shortcut alone: one that repeats the name, as the tooltip
        // does, is left unsaid by a screen reader that drops what the name has already said
        // (Orca 48 does with "Калькулятор (Alt+1)" beside "Калькулятор").
        for (QWidget* control : {static_cast<QWidget*>(button), static_cast<QWidget*>(image)}) {
            control->setAccessibleName(mode);
            control->setAccessibleDescription(shortcutText);
            control->setToolTip(tip);
        }
        const int index = static_cast<int>(i);
        connect(button, &QPushButton::clicked, this, [this, index] { ShowMode(index); });
        connect(image, &SideBarPicture::clicked, this, [this, index] { ShowMode(index); });
        // The shortcut clicks the button, so it does nothing while the side bar is disabled;
        // it stays enabled all the same, so that Alt+digit never types its digit into a field.
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
        m_speedButtons[i] = button;
        m_images[i] = image;
    }

    m_menu = new MenuPanel(this);
    m_modePanels = {new CalculatorPanel(this, guard, decimalSeparator),
                    new TrianglePanel(this, guard, decimalSeparator),
                    new QuadraticPanel(this, guard, decimalSeparator),
                    new ConverterPanel(this, guard), m_menu};
    for (std::size_t i = 0; i < m_modePanels.size(); ++i) {
        m_modePanels[i]->setAccessibleName(QString::fromUtf8(kSideBar[i].mode));
    }
    m_panel6 = new ColourPanel(this);
    m_panel6->raise();
    connect(m_menu->colourButton(), &QPushButton::clicked, this, &TForm1::Button77Click);
    connect(m_panel6, &ColourPanel::backClicked, this, &TForm1::Button81Click);

    for (QObject* child : children()) {
        if (child->isWidgetType()) {
            child->installEventFilter(this);
        }
    }
    move(310, 23);
    FitClientToChildren();
}

void TForm1::ShowMode(int mode) {
    const OneResize resize(*this);
    // A control that is hidden with its panel would hand the focus on to the next one in the
    // chain first; the focus goes straight to the panel that is shown instead.
    if (QWidget* focus = focusWidget(); focus != nullptr) {
        for (std::size_t i = 0; i < m_modePanels.size(); ++i) {
            if (static_cast<int>(i) != mode && m_modePanels[i]->isAncestorOf(focus)) {
                focus->clearFocus();
            }
        }
    }
    m_guard.Run([this, mode] {
        for (std::size_t i = 0; i < m_modePanels.size(); ++i) {
            m_modePanels[i]->setVisible(static_cast<int>(i) == mode);
        }
        ApplyColourScheme();
    });
    FocusFirstControl(*m_modePanels[static_cast<std::size_t>(mode)]);
}

void TForm1::FocusFirstControl(QWidget& panel) {
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (panel.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) != 0 && w->isEnabled() &&
            w->isVisibleTo(this)) {
            // Not the Tab reason: a field would select its whole text, and the next digit typed
            // would replace the entry instead of extending it.
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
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
        const OneResize resize(*this);
        m_panel6->setFieldTexts(ColourFieldTexts(m_scheme));
        SetSideBarEnabled(false);
        m_panel6->show();
        // "Окраска" lies beneath the open panel: Tab must not reach it there.
        m_menu->colourButton()->setFocusPolicy(Qt::NoFocus);
        FocusFirstControl(*m_panel6);
    });
}

void TForm1::Button81Click() {
    m_guard.Run([this] {
        // All six fields are checked before anything changes, so a bad one leaves the panel open.
        m_scheme = TakeColourFields(m_panel6->fieldTexts());
        {
            // Fitted before the save, so that a failing save is reported over the window as it
            // ends.
            const OneResize resize(*this);
            SetSideBarEnabled(true);
            // The focus goes back to "Окраска" before the panel hides, so that it does not pass
            // through the side bar on the way.
            m_menu->colourButton()->setFocusPolicy(Qt::StrongFocus);
            m_menu->colourButton()->setFocus(Qt::OtherFocusReason);
            m_panel6->hide();
            ApplyColourScheme();
        }
        m_settings.SaveSettings(m_scheme);
    });
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Once the first picture of the window is made, the fonts are loaded and then the panels
    // built, one step at a time, each after a pause in which the program waits: nothing on the
    // screen changes, and a key pressed meanwhile is handled between two of these steps, its
    // panel built on demand. Without the pause the steps would follow the first picture at
    // once, and on a busy or single processor the window system would map the window and show
    // that picture only after them.
    if (event->type() == QEvent::Paint && m_idleStep == 0) {
        m_idleStep = 1;
        QTimer::singleShot(kIdleStepPauseMs, this, &TForm1::PrepareNextPanel);
    }
    return handled;
}

void TForm1::PrepareNextPanel() {
    if (m_idleStep == 1) {
        LoadFont(font());
    } else if (PanelFrame* panel = NextPanelToPrepare(); panel != nullptr) {
        panel->Prepare();
    }
    ++m_idleStep;
    if (NextPanelToPrepare() != nullptr) {
        QTimer::singleShot(kIdleStepPauseMs, this, &TForm1::PrepareNextPanel);
    }
}

PanelFrame* TForm1::NextPanelToPrepare() const {
    for (PanelFrame* panel : m_modePanels) {
        if (!panel->isBuilt()) {
            return panel;
        }
    }
    return m_panel6->isBuilt() ? nullptr : m_panel6;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
        m_resizeHeld == 0) {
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
