// Panel6, the colour settings panel: one row per colour slot (name, field, preview) and
// "назад". It lies above every other panel and the side bar. A preview follows its field as soon
// as the field holds a palette index; the window takes the fields into the scheme on "назад".
#pragma once

#include <array>
#include <string>

#include "colour_scheme.h"
#include "panel_frame.h"
#include "screen_colour.h"

class ColourShape;
class QLabel;
class QLineEdit;
class QPushButton;

class ColourPanel : public PanelFrame {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget* parent);

    QPushButton* backButton() const { return m_button81; }

    std::array<std::string, kColourSlotCount> fieldTexts() const;
    void setFieldTexts(const std::array<std::string, kColourSlotCount>& texts);
    void setPreview(std::size_t slot, const ScreenColour& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FieldChanged(std::size_t slot);

    std::array<QLineEdit*, kColourSlotCount> m_fields{};
    std::array<ColourShape*, kColourSlotCount> m_previews{};
    QPushButton* m_button81;
};
