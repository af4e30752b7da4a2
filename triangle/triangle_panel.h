// Panel2, the triangle solver: eleven fields, "Вычеслить" and the clear button. The panel only
// forwards the clicks and typed characters; SolveTriangle does the work on the field texts.
#pragma once

#include <array>

#include "panel_frame.h"
#include "solve_triangle.h"

class ErrorGuard;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class TrianglePanel : public PanelFrame {
    Q_OBJECT
public:
    TrianglePanel(QWidget* parent, ErrorGuard& guard, char separator);

    // "Вычеслить": solves on the field texts; the message goes to Label16.
    void Button52Click();
    // Empties the eleven fields; Label16 keeps its text.
    void Button54Click();

protected:
    void Build() override;
    void PutTexts() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key filter of all eleven fields: true keeps the key, false discards it.
    static bool Edit2KeyPress(const QKeyEvent& key);

    TriangleTexts ReadFields() const;
    void WriteFields(const TriangleTexts& texts);
    // Tells a screen reader on "Вычеслить" what the solve did.
    void AnnounceSolve(const TriangleTexts& before);

    ErrorGuard& m_guard;
    char m_separator;
    std::array<QLineEdit*, kTriangleQuantityCount> m_fields{};  // Edit2 to Edit12
    std::array<QLabel*, kTriangleQuantityCount> m_captions{};   // Label5 to Label15
    QPushButton* m_button52 = nullptr;
    QPushButton* m_button54 = nullptr;
    QLabel* m_label16 = nullptr;
};
