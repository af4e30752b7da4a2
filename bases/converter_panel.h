// Panel4, the number-base converter: four fields, the base buttons, the keypad and the progress
// bar. The panel owns the chosen base and only forwards clicks and typed characters to the
// converter's rules (converter.h), copying the field texts in and out.
#pragma once

#include <array>

#include "converter.h"
#include "panel_frame.h"

class ErrorGuard;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The progress of a decimal conversion on the panel's bar: each step shows at once.
class ProgressBarSink : public ConversionProgress {
public:
    explicit ProgressBarSink(QProgressBar* bar) : m_bar(bar) {}
    void Step() override;
    void Reset() override;

private:
    void Show(int position);
    QProgressBar* m_bar;
};

// The width of a field's caption label: the width it is given, widened to what its caption needs
// in the font it is drawn in (NEEDED, an advance that may be fractional, rounded up to whole
// pixels so that no part of the last column is cut), but never past WIDEST.
int CaptionLabelWidth(int given, double needed, int widest);

class ConverterPanel : public PanelFrame {
    Q_OBJECT
public:
    ConverterPanel(QWidget* parent, ErrorGuard& guard);

    void Button53Click();
    void SelectBase(NumberBase base);  // "B", "O", "D", "H"
    void KeypadClick(unsigned digit);  // "0" to "f"
    void Button76Click();

protected:
    void Build() override;
    void PutTexts() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ConverterFields ReadTexts() const;
    void WriteTexts(const ConverterFields& texts);
    // Tells a screen reader the four fields after "=".
    void AnnounceFields();

    ErrorGuard& m_guard;
    NumberBase m_currentBase = nbBin;
    std::array<QLineEdit*, 4> m_fields{};     // Edit16 to Edit19, indexed by NumberBase
    std::array<QLabel*, 4> m_captions{};      // in the rows' order
    std::array<QPushButton*, 16> m_keypad{};  // by digit
    QPushButton* m_button53 = nullptr;
    QLabel* m_label26 = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
    ProgressBarSink m_progress{nullptr};
};
