// The six fields of the colour settings panel, one per slot: they hold palette indices as
// decimal digits. The fields take digits and control characters (backspace, shortcuts) only.
// Taking the fields into the scheme fails, before anything changes, with a message naming the
// first field (in slot order) that does not hold an index from 0 to 50.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colour_scheme.h"

// The slot names beside the fields.
inline constexpr std::array<const char*, kColourSlotCount> kColourSlotLabels{
    "Калькулятор", "Окно 1", "Окно 2", "Окно 3", "Окно 4", "Окно 5"};

// Whether a field lets the typed character `c` in.
bool ColourFieldTakes(char32_t c);

// The palette index a field's text holds, if it holds one from 0 to 50.
std::optional<std::uint8_t> ColourFieldIndex(std::string_view text);

// "Поле «Окно 2»: номер цвета должен быть от 0 до 50"
std::string ColourFieldMessage(std::size_t slot);

// The scheme the six field texts give, slot order; throws AppError (ColourFieldMessage).
ColourScheme TakeColourFields(const std::array<std::string, kColourSlotCount>& texts);

// The six field texts that show `scheme`.
std::array<std::string, kColourSlotCount> ColourFieldTexts(const ColourScheme& scheme);
