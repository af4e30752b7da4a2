// Form1, the one window of the program. It composes the side bar and the six panels and
// switches between the modes; each panel owns its own controls. The client area always follows
// the visible children (automatic sizing), so the window changes size with the mode.
#pragma once

#include <array>

#include <QWidget>

struct ColourScheme;
class ErrorGuard;
class PanelFrame;
class QPushButton;
class SideBarPicture;

inline constexpr const char* kWindowCaption = "Калькулятор";

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(ErrorGuard& guard, ColourScheme& scheme, char decimalSeparator);

    void SpeedButton1Click() { ShowMode(0); }
    void SpeedButton2Click() { ShowMode(1); }
    void SpeedButton3Click() { ShowMode(2); }
    void SpeedButton4Click() { ShowMode(3); }
    void SpeedButton5Click() { ShowMode(4); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows mode panel `mode` (0 to 4) and hides the four others, in panel order.
    void ShowMode(int mode);
    void FitClientToChildren();

    ErrorGuard& m_guard;
    ColourScheme& m_scheme;
    std::array<QPushButton*, 5> m_speedButtons{};
    std::array<SideBarPicture*, 5> m_images{};
    std::array<PanelFrame*, 5> m_modePanels{};  // Panel1 to Panel5
    PanelFrame* m_panel6 = nullptr;
};
