// The character a key press types into a field: the one rule by which every field's key filter
// judges a key. A filter that is given nothing leaves the key to the field.
//
// - Keys that type nothing give nothing: keys without text (the arrows, Home, End), Delete
//   (whose text may be character 127), and the focus keys Tab and Shift+Tab (Backtab), which
//   move the focus although they come with the text "\t".
// - Backspace, Enter (either one) and Escape type 8, 13 and 27, and Ctrl with a letter types its
//   control character (Ctrl+V is 22), whatever text the platform sends with them. A clipboard
//   shortcut types the control character of its Ctrl form however it is pressed (Shift+Insert
//   is Ctrl+V), so that a filter sees keyboard paste, copy and cut one way only.
// - Text of one character is that character (a code point, beyond U+FFFF too).
// - Text of several characters at once (from an input method or a compose sequence) is judged
//   as one character that no field takes, kSeveralTypedChars: passing the text on would let in
//   characters the filter never judged, and taking it apart would have the filter insert text
//   behind the field's back.
#pragma once

#include <optional>

class QKeyEvent;

inline constexpr char32_t kSeveralTypedChars = 0xFFFD;

std::optional<char32_t> TypedChar(const QKeyEvent& key);
