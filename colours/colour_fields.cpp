#include "colour_fields.h"

#include "app_error.h"
#include "palette.h"

bool ColourFieldTakes(char32_t c) {
    return (c >= U'0' && c <= U'9') || c < 0x20 || c == 0x7F;
}

std::optional<std::uint8_t> ColourFieldIndex(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value >= kPaletteSize) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint8_t>(value);
}

std::string ColourFieldMessage(std::size_t slot) {
    return std::string("Поле «") + kColourSlotLabels[slot] + "»: номер цвета должен быть от 0 до " +
           std::to_string(kPaletteSize - 1);
}

ColourScheme TakeColourFields(const std::array<std::string, kColourSlotCount>& texts) {
    ColourScheme scheme;
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        const std::optional<std::uint8_t> index = ColourFieldIndex(texts[slot]);
        if (!index) {
            throw AppError(ColourFieldMessage(slot));
        }
        scheme.index[slot] = *index;
    }
    return scheme;
}

std::array<std::string, kColourSlotCount> ColourFieldTexts(const ColourScheme& scheme) {
    std::array<std::string, kColourSlotCount> texts;
    for (std::size_t slot = 0; slot < kColourSlotCount; ++slot) {
        texts[slot] = std::to_string(scheme.index[slot]);
    }
    return texts;
}
