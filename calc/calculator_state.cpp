#include "calculator_state.h"

#include <cmath>

#include "angle.h"
#include "number_text.h"

namespace {

constexpr const char* kRadiansIndicator = "П";
constexpr const char* kDegreesIndicator = "o";
constexpr const char* kMemoryInUse = "M";

constexpr char32_t kBackspace = 0x08;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

CalculatorState::CalculatorState(char separator)
    : m_separator(separator), m_angleIndicator(kRadiansIndicator) {}

double CalculatorState::DisplayValue() const {
    return ParseCalcNumber(m_display, m_separator);
}

double CalculatorState::EntryValue() const {
    return ParseCalcNumber(m_entry, m_separator);
}

void CalculatorState::DigitKey(char digit) {
    m_entry += digit;
}

void CalculatorState::SeparatorKey() {
    if (m_entry.find(m_separator) == std::string::npos) {
        m_entry += m_separator;
    }
}

void CalculatorState::ArmOperation(std::uint8_t op) {
    m_pendingOp = op;
    m_operationIndicator = OperationIndicatorText(op);
}

void CalculatorState::EqualsKey() {
    Evaluate(m_pendingOp);
    m_pendingOp = opNone;
    m_operationIndicator.clear();
}

void CalculatorState::Evaluate(std::uint8_t op) {
    const double a = DisplayValue();
    const double x = EntryValue();
    m_entry.clear();
    m_display = op == opNone ? FormatCalcNumber(x, m_separator)
                             : ApplyOperation(op, a, x, m_angleMode, m_separator);
}

void CalculatorState::IntegerPartKey() {
    m_display = FormatCalcNumber(std::trunc(DisplayValue()), m_separator);
}

void CalculatorState::RoundKey() {
    m_display = FormatCalcNumber(static_cast<Extended>(RoundToInt64(DisplayValue())), m_separator);
}

void CalculatorState::TruncateKey() {
    m_display = FormatCalcNumber(static_cast<Extended>(TruncToInt64(DisplayValue())), m_separator);
}

void CalculatorState::AbsoluteValueKey() {
    const double x = EntryValue();
    m_display = FormatCalcNumber(x >= 0 ? static_cast<Extended>(x) : x * -1.0L, m_separator);
}

void CalculatorState::NegateKey() {
    m_entry = FormatCalcNumber(EntryValue() * -1.0L, m_separator);
}

void CalculatorState::PiKey() {
    m_entry = FormatCalcNumber(kPi, m_separator);
}

void CalculatorState::EKey() {
    m_entry = FormatCalcNumber(CheckedExp(1), m_separator);
}

void CalculatorState::RadiansKey() {
    m_angleMode = Radians;
    m_angleIndicator = kRadiansIndicator;
}

// GCC 12 at -O3 warns falsely that assigning a one-character literal to a std::string copies
// the text onto itself (-Wrestrict, GCC bug 105329): "o", "M" and "0" below.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void CalculatorState::DegreesKey() {
    m_angleMode = Degrees;
    m_angleIndicator = kDegreesIndicator;
}

void CalculatorState::MemoryStoreKey() {
    m_memoryIndicator = kMemoryInUse;
    m_memoryText = m_entry;
}

void CalculatorState::MemoryRecallKey() {
    if (m_memoryIndicator == kMemoryInUse) {
        m_entry = m_memoryText;
    }
}

void CalculatorState::MemoryClearKey() {
    m_memoryIndicator.clear();
    m_memoryText.clear();
}

void CalculatorState::ClearKey() {
    m_operationIndicator.clear();
    m_pendingOp = opNone;
    m_entry.clear();
    m_display = "0";
}
#pragma GCC diagnostic pop

void CalculatorState::BackspaceKey() {
    if (m_entry.empty()) {
        return;
    }
    // Back over the continuation bytes of a UTF-8 sequence (at most three) to its first byte.
    std::size_t start = m_entry.size() - 1;
    while (start > 0 && IsContinuationByte(m_entry[start]) && m_entry.size() - start < 4) {
        --start;
    }
    m_entry.erase(start);
}

void CalculatorState::ExchangeKey() {
    const double a = DisplayValue();
    const double b = m_entry.empty() ? 0 : EntryValue();
    m_display = FormatCalcNumber(b, m_separator);
    m_entry = FormatCalcNumber(a, m_separator);
}

bool CalculatorState::Edit1KeyPress(char32_t typed) {
    if ((typed >= U'0' && typed <= U'9') || typed == kBackspace) {
        return true;
    }
    if (typed == static_cast<unsigned char>(m_separator)) {
        return m_entry.find(m_separator) == std::string::npos;
    }
    switch (typed) {
        case U'+':
            ArmOperation(opAdd);
            break;
        case U'-':
            ArmOperation(opSubtract);
            break;
        case U'*':
            ArmOperation(opMultiply);
            break;
        case U'/':
            ArmOperation(opDivide);
            break;
        case U'!':
            ArmOperation(opFactorial);
            break;
        case U'=':
            EqualsKey();
            break;
        default:
            break;
    }
    return false;
}
