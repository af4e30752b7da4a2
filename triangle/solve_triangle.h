// The triangle solver. Its only state is the eleven field texts: a quantity is known exactly
// when its text is not empty. Each pass reads the numbers back from the texts, derives every
// empty quantity it can from the quantities known at the start of the pass, and writes the
// results as four-digit number texts; passes repeat until every field is filled or a pass
// writes nothing.
//
// Failures: a text that is not a number fails with "'<text>' is not a valid floating point
// value"; a division by zero, 0/0, an arcsin or arccos argument outside [-1, 1], a negative
// radicand in the height from Heron's formula, or a value beyond the double range fails with the
// matching floating-point message. A failing pass writes nothing; the texts keep what the
// earlier passes of the same solve wrote.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// The quantities in field order (Edit2 to Edit12). α lies opposite a, β opposite b, γ opposite c.
enum TriangleQuantity : std::size_t {
    kSideA,
    kSideB,
    kSideC,
    kBeta,
    kGamma,
    kAlpha,
    kHeightA,
    kArea,
    kPerimeter,
    kCircumradius,
    kInradius,
};

inline constexpr std::size_t kTriangleQuantityCount = 11;

using TriangleTexts = std::array<std::string, kTriangleQuantityCount>;

// Shown when a solve stops with fields still empty.
inline constexpr const char* kShortOfData = "Нехватка данных";

// Solves in place and returns the message: empty when every field got filled, kShortOfData when
// a pass wrote nothing. `texts` is updated only after each completed pass, so after a throw it
// holds the texts as the last completed pass left them.
std::string SolveTriangle(TriangleTexts& texts, char separator);

// The fields' key filter: only the digits and backspace (character code 8) may be typed.
bool IsTriangleFieldChar(char32_t ch);
