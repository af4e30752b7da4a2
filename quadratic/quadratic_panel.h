// Panel3, the quadratic-equation solver: three coefficient fields, "Вычислить" and the two
// result labels. The panel only forwards the click and the typed characters to the core and
// copies the texts it returns into the labels.
#pragma once

#include <array>

#include "panel_frame.h"

class ErrorGuard;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class QuadraticPanel : public PanelFrame {
    Q_OBJECT
public:
    QuadraticPanel(QWidget* parent, ErrorGuard& guard, char separator);

protected:
    void Build() override;
    // Edit13KeyPress, Edit14KeyPress and Edit15KeyPress: one filter for the three fields.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Button55Click, and Enter in a coefficient field: reads the fields, sets both labels.
    void SolveQuadratic();
    // Tells a screen reader both labels where the solve was asked for.
    void AnnounceSolve();
    // True when the character is to be dropped.
    bool CoefficientKeyPress(const QLineEdit& field, const QKeyEvent& event);

    ErrorGuard& m_guard;
    char m_separator;
    std::array<QLineEdit*, 3> m_coefficients{};  // Edit13, Edit14, Edit15: a, b, c
    QPushButton* m_button55 = nullptr;
    QLabel* m_label20 = nullptr;  // form text
    QLabel* m_label21 = nullptr;  // result text
};
