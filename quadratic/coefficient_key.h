// The key filter of the three coefficient fields: whole numbers with at most one minus sign, at
// any position. It judges one typed character against the field's text as it stands; the caller
// passes the character on to the field or drops it, and runs the solve for Enter.
#pragma once

#include <string>

enum class CoefficientKey {
    Keep,          // the field takes the character
    Discard,       // the character is dropped
    SolveAndKeep,  // Enter: solve, and the field still gets the character
};

inline constexpr char32_t kEnterChar = 13;
inline constexpr char32_t kBackspaceChar = 8;

CoefficientKey FilterCoefficientKey(const std::string& fieldText, char32_t typed);
