// Panel1, the calculator mode: forwards key clicks and typed characters to the calculator state
// and copies its texts into the display, the indicators and the entry field.
#pragma once

#include "calculator_state.h"
#include "panel_frame.h"

class ErrorGuard;
class QLabel;
class QLineEdit;
class QPushButton;

class CalculatorPanel : public PanelFrame {
    Q_OBJECT
public:
    CalculatorPanel(QWidget* parent, ErrorGuard& guard, char separator);

protected:
    void Build() override;
    // Edit1's typed characters go through the state's filter first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(void (*key)(CalculatorState&));
    bool Edit1KeyPress(char32_t typed);
    void ShowState();
    // Puts what the calculator now shows where a screen reader hears it: on the focused control.
    void AnnounceState();

    ErrorGuard& m_guard;
    CalculatorState m_state;
    QLabel* m_display = nullptr;             // Label1
    QLabel* m_operationIndicator = nullptr;  // Label2
    QLabel* m_angleIndicator = nullptr;      // Label3
    QLabel* m_memoryIndicator = nullptr;     // Label4
    QLineEdit* m_entry = nullptr;            // Edit1
    QPushButton* m_announcingKey = nullptr;  // the key whose description carries the result
};
