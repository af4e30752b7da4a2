// Panel6, the colour settings panel: one row per colour slot (name, field, preview) and
// "назад". It lies above every other panel and the side bar. A preview follows its field as soon
// as the field holds a palette index; the window takes the fields into the scheme on "назад".
// Like the mode panels it builds its controls on its first show or ahead of it; until they are
// shown it keeps the texts and preview colours it is given, so the window never needs to know.
#pragma once

#include <array>
#include <optional>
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

    std::array<std::string, kColourSlotCount> fieldTexts() const;
    void setFieldTexts(const std::array<std::string, kColourSlotCount>& texts);
    void setPreview(std::size_t slot, const ScreenColour& colour);

signals:
    // "назад" was pressed.
    void backClicked();

protected:
    void Build() override;
    void PutTexts() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FieldChanged(std::size_t slot);

    // The fields' texts until the fields are first shown (textsPut), and the previews' colours
    // until the previews are built.
    std::array<std::string, kColourSlotCount> m_texts;
    std::array<std::optional<ScreenColour>, kColourSlotCount> m_fills{};
    std::array<QLineEdit*, kColourSlotCount> m_fields{};
    std::array<ColourShape*, kColourSlotCount> m_previews{};
};
