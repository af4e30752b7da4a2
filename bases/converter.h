// The converter's rules on its four field texts (binary, octal, decimal, hexadecimal): what "="
// reads and writes, which keypad digits a base offers and where they go, and which typed
// characters a field takes. The chosen base belongs to the caller; nothing here keeps state.
//
// "=" fails only for a decimal source above 4294967295: ConvertFields throws AppError before it
// counts, and the caller writes nothing, so all four fields stay as they were.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "conversion_progress.h"

enum NumberBase : std::uint8_t { nbBin, nbOct, nbDec, nbHex };

inline constexpr std::array<NumberBase, 4> kNumberBases{nbBin, nbOct, nbDec, nbHex};

// The texts of the binary, octal, decimal and hexadecimal fields, indexed by NumberBase.
using ConverterFields = std::array<std::string, 4>;

inline constexpr char kBackspace = '\b';

// The part of a field's text that "=" takes: the first 10 characters of the decimal field; in
// the three others, the leading zeros and then at most 32 binary, 11 octal or 8 hexadecimal
// characters (the digits of 4294967295). An eleventh octal digit is taken only after a first
// digit of 1 to 3, so that the value stays within 32 bits. Whatever the converter writes into a
// field is thus read back whole, while a longer typed text is cut.
std::string ReadField(NumberBase field, const std::string& text);

// "=": reads all four fields, and unless the source field (the one of `source`) reads empty,
// replaces the three others from it. Returns the four texts to write back; the source and, when
// nothing was converted, every field come back as read. Throws AppError for a decimal source that
// reads above 4294967295.
ConverterFields ConvertFields(const ConverterFields& fields, NumberBase source,
                              ConversionProgress& progress);

// "'<text>' is outside the range 0 to 4294967295".
std::string DecimalOutOfRangeMessage(const std::string& text);

// Whether the keypad key of `digit` (0 to 15) is enabled while `base` is chosen.
bool DigitEnabled(NumberBase base, unsigned digit);
// The field that the keypad key of `digit` appends to while `base` is chosen, or none.
std::optional<NumberBase> KeypadTarget(NumberBase base, unsigned digit);

// Whether a character typed into `field` is let through: backspace or one of its digits.
bool FieldAcceptsKey(NumberBase field, char key);

// "B", "O", "D" or "H".
char BaseLetter(NumberBase base);
