// Form1, the one window of the program. It composes the side bar and the six panels and
// switches between the modes; each panel owns its own controls. The client area always follows
// the visible children (automatic sizing), so the window changes size with the mode.
#pragma once

#include <array>
#include <memory>

#include <QWidget>

struct ColourScheme;
class ColourPanel;
class ErrorGuard;
class MenuPanel;
class PanelFrame;
class QPushButton;
class SettingsFile;
class SideBarPicture;

inline constexpr const char* kWindowCaption = "Калькулятор";

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Saves the scheme to `settings`.
    TForm1(ErrorGuard& guard, ColourScheme& scheme, char decimalSeparator, SettingsFile& settings);
    // Saves the scheme to the settings file in the current directory.
    TForm1(ErrorGuard& guard, ColourScheme& scheme, char decimalSeparator);
    ~TForm1() override;

    void SpeedButton1Click() { ShowMode(0); }
    void SpeedButton2Click() { ShowMode(1); }
    void SpeedButton3Click() { ShowMode(2); }
    void SpeedButton4Click() { ShowMode(3); }
    void SpeedButton5Click() { ShowMode(4); }
    // "Окраска": disables the side bar and opens the colour settings panel.
    void Button77Click();
    // "назад": takes the fields into the scheme, closes the panel, paints and saves.
    void Button81Click();

    // Paints the current scheme onto the window, every panel (hidden ones too) and the previews.
    void ApplyColourScheme();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1(ErrorGuard& guard, ColourScheme& scheme, char decimalSeparator,
           std::unique_ptr<SettingsFile> ownSettings, SettingsFile* settings);
    void SetSideBarEnabled(bool enabled);
    // Shows mode panel `mode` (0 to 4) and hides the four others, in panel order; then the
    // panel's first control takes the focus.
    void ShowMode(int mode);
    // Gives the focus to the first control of `panel` in the window's tab order that takes it.
    void FocusFirstControl(QWidget& panel);
    void FitClientToChildren();
    // One step of the work done while the program is idle after its first picture: the first
    // loads the window's font, each later one builds the first panel not built yet (the colour
    // settings panel last); then the next step is queued until all are built.
    void PrepareNextPanel();
    PanelFrame* NextPanelToPrepare() const;
    class OneResize;

    ErrorGuard& m_guard;
    ColourScheme& m_scheme;
    std::unique_ptr<SettingsFile> m_ownSettings;  // only when none is handed in
    SettingsFile& m_settings;
    std::array<QPushButton*, 5> m_speedButtons{};
    std::array<SideBarPicture*, 5> m_images{};
    std::array<PanelFrame*, 5> m_modePanels{};  // Panel1 to Panel5
    MenuPanel* m_menu = nullptr;                // Panel5
    ColourPanel* m_panel6 = nullptr;
    int m_idleStep = 0;    // 0 until the first picture; see event()
    int m_resizeHeld = 0;  // while above 0, showing or hiding a child leaves the size as it is
};
