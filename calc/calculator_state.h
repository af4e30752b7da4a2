// The calculator mode without its widgets: the display (the accumulator, as text), the entry
// being typed, the three indicators, the pending operation, the angle unit and the memory, with
// one operation per key. The panel forwards each click or typed character to one of these and
// copies the texts back into its controls; the entry field's own edits come in by SetEntry.
//
// A key that fails throws AppError at the failing step (see operation.h and number_text.h);
// whatever it had changed before that step stays changed. In particular a failing "=" has
// already emptied the entry when the computation fails, and keeps the operation pending.
#pragma once

#include <cstdint>
#include <string>

#include "operation.h"

class CalculatorState {
public:
    // `separator` is the decimal separator of every number text, of the "," key and of the
    // entry field's filter.
    explicit CalculatorState(char separator);

    char Separator() const { return m_separator; }
    const std::string& Display() const { return m_display; }
    const std::string& Entry() const { return m_entry; }
    const std::string& OperationIndicator() const { return m_operationIndicator; }
    const std::string& AngleIndicator() const { return m_angleIndicator; }
    const std::string& MemoryIndicator() const { return m_memoryIndicator; }
    std::uint8_t PendingOp() const { return m_pendingOp; }
    AngleMode CurrentAngleMode() const { return m_angleMode; }
    const std::string& MemoryText() const { return m_memoryText; }

    // The entry field's text after the user edited it there (typing, pasting, undo).
    void SetEntry(const std::string& text) { m_entry = text; }

    // Digit keys append at the end; the "," key only while the entry has no separator.
    void DigitKey(char digit);
    void SeparatorKey();
    // Chooses the operation "=" will apply and shows it; evaluates nothing.
    void ArmOperation(std::uint8_t op);
    // "=": applies the pending operation, then clears it (not when that fails).
    void EqualsKey();

    // Immediate keys.
    void IntegerPartKey();    // "int": display := integer part of A
    void RoundKey();          // "0-9": display := A rounded, halves to even, as a 64-bit integer
    void TruncateKey();       // "1.0": display := A truncated, as a 64-bit integer
    void AbsoluteValueKey();  // "|x|": display := |X|, the entry keeps its text
    void NegateKey();         // "-/+": entry := X × -1
    void PiKey();             // "pi": entry := π
    void EKey();              // "ye": entry := e
    void RadiansKey();
    void DegreesKey();

    // Memory and editing keys.
    void MemoryStoreKey();   // "M+"
    void MemoryRecallKey();  // "M-"
    void MemoryClearKey();   // "MR"
    void ClearKey();         // "CE"
    void BackspaceKey();     // "<|": removes the last character (code point) of the entry
    void ExchangeKey();      // "1||||2"

    // The entry field's filter: whether the typed character (a code point) goes on into the
    // field. Operation characters arm their operation and "=" runs EqualsKey; those, and every
    // character that is no digit, backspace or first separator, are discarded.
    bool Edit1KeyPress(char32_t typed);

private:
    double DisplayValue() const;
    double EntryValue() const;
    void Evaluate(std::uint8_t op);

    char m_separator;
    std::string m_display = "0";
    std::string m_entry;
    std::string m_operationIndicator;
    std::string m_angleIndicator;
    std::string m_memoryIndicator;
    std::uint8_t m_pendingOp = opNone;
    AngleMode m_angleMode = Radians;
    std::string m_memoryText;
};
