#include "typed_char.h"

#include <QKeyEvent>

std::optional<char32_t> TypedChar(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        return std::nullopt;
    }
    // Before Delete: Shift+Delete is cut.
    if (key.matches(QKeySequence::Paste)) {
        return 0x16;
    }
    if (key.matches(QKeySequence::Copy)) {
        return 0x03;
    }
    if (key.matches(QKeySequence::Cut)) {
        return 0x18;
    }
    switch (key.key()) {
        case Qt::Key_Delete:
            return std::nullopt;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    if ((key.modifiers() & Qt::ControlModifier) != 0 && key.key() >= Qt::Key_A &&
        key.key() <= Qt::Key_Z) {
        return static_cast<char32_t>(key.key() - Qt::Key_A + 1);
    }
    const QList<uint> text = key.text().toUcs4();
    if (text.isEmpty() || (text.size() == 1 && text.front() == 0x7F)) {
        return std::nullopt;
    }
    return text.size() == 1 ? static_cast<char32_t>(text.front()) : kSeveralTypedChars;
}
