// The character a key press types, as every field's key filter judges it.
#include <gtest/gtest.h>

#include <optional>

#include <QKeyEvent>

#include "typed_char.h"

namespace {

// One key event and the character it must count as; `what` only labels a failed row.
struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;  // UTF-8
    // Holds nothing when the key types no character, which differs from typing a control character
    // such as 8 for Backspace.
    std::optional<char32_t> typed;
};

// The text of an event does not settle the answer alone. Delete and Shift+Delete both carry
// character 127, yet the first types nothing and the second counts as cut, 0x18. A Ctrl
// combination gives the letter's place in the alphabet whether the event carries the letter or the
// control character: V is the 22nd letter, so both rows expect 0x16.
const Case kCases[] = {
    {"a digit", Qt::Key_7, Qt::NoModifier, "7", U'7'},
    {"a letter", Qt::Key_A, Qt::ShiftModifier, "A", U'A'},
    {"a Cyrillic letter", Qt::Key_unknown, Qt::NoModifier, "Ж", U'Ж'},
    {"a character beyond U+FFFF", Qt::Key_unknown, Qt::NoModifier, "𝟕", U'𝟕'},
    {"an arrow", Qt::Key_Left, Qt::NoModifier, "", std::nullopt},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt},
    {"Shift+Tab as Tab", Qt::Key_Tab, Qt::ShiftModifier, "\t", std::nullopt},
    {"Shift+Tab as Backtab", Qt::Key_Backtab, Qt::ShiftModifier, "\t", std::nullopt},
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, "\t", std::nullopt},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", std::nullopt},
    {"character 127 alone", Qt::Key_unknown, Qt::NoModifier, "\x7f", std::nullopt},
    {"Backspace without text", Qt::Key_Backspace, Qt::NoModifier, "", 8},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13},
    {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, "", 13},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "", 27},
    {"Ctrl+V with its letter", Qt::Key_V, Qt::ControlModifier, "v", 0x16},
    {"Ctrl+V with its control character", Qt::Key_V, Qt::ControlModifier, "\x16", 0x16},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "a", 0x01},
    {"Shift+Insert is paste", Qt::Key_Insert, Qt::ShiftModifier, "", 0x16},
    {"Ctrl+Insert is copy", Qt::Key_Insert, Qt::ControlModifier, "", 0x03},
    {"Shift+Delete is cut", Qt::Key_Delete, Qt::ShiftModifier, "\x7f", 0x18},
    {"two characters", Qt::Key_unknown, Qt::NoModifier, "12", kSeveralTypedChars},
    {"a digit and a letter", Qt::Key_unknown, Qt::NoModifier, "5a", kSeveralTypedChars},
};

}  // namespace

TEST(TypedChar, OneRuleForEveryKeyFilter) {
    for (const Case& c : kCases) {
        // QString holds UTF-16, so the character beyond U+FFFF becomes two code units, just as
        // "12" does. The first must come out as one character and the second as
        // kSeveralTypedChars, so counting units is not enough.
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(TypedChar(key), c.typed) << c.what;
    }
}
