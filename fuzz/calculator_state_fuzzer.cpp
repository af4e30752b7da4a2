// The calculator state under arbitrary key sequences, typed characters and pasted entries.
//
// Input: the first byte chooses the decimal separator (bit 0); every following byte is one
// action (its value modulo 32, see Act); some actions take the next bytes as their argument
// (an operation code, a typed character, a pasted text).
//
// After every action: the display is a text that FormatCalcNumber makes, PendingOp is 0 to 24
// or 255 and the indicators match the state. A key that fails does so only with one of the
// calculator's messages, and leaves what the key's rules say survives a failure: a failed "="
// keeps display and pending operation (the entry is emptied only when the computation itself
// failed), every other failing key changes nothing. Memory and angle unit change only by their
// own keys. "^n" with a count up to 4096 shows what the literal loop of rounded products shows.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "app_error.h"
#include "calculator_state.h"
#include "float_ops.h"
#include "fuzz_support.h"
#include "number_text.h"
#include "operation.h"

namespace {

// The bytes of the input after the separator, consumed from the front.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    std::uint8_t Byte() { return AtEnd() ? 0 : m_data[m_pos++]; }
    std::string Text(std::size_t length) {
        std::string text;
        while (text.size() < length && !AtEnd()) {
            text += static_cast<char>(m_data[m_pos++]);
        }
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

struct Snapshot {
    std::string display, entry, operationIndicator, angleIndicator, memoryIndicator, memoryText;
    std::uint8_t pendingOp;
    AngleMode angleMode;

    explicit Snapshot(const CalculatorState& s)
        : display(s.Display()),
          entry(s.Entry()),
          operationIndicator(s.OperationIndicator()),
          angleIndicator(s.AngleIndicator()),
          memoryIndicator(s.MemoryIndicator()),
          memoryText(s.MemoryText()),
          pendingOp(s.PendingOp()),
          angleMode(s.CurrentAngleMode()) {}

    bool operator==(const Snapshot&) const = default;

    std::string Describe() const {
        return "display '" + Printable(display) + "', entry '" + Printable(entry) +
               "', PendingOp " + std::to_string(pendingOp) + " '" + operationIndicator +
               "', memory '" + memoryIndicator + "' '" + Printable(memoryText) + "', angle " +
               std::to_string(angleMode);
    }
};

bool Parses(const std::string& text, char separator) {
    try {
        ParseCalcNumber(text, separator);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

// "^n" with a count that the literal loop runs through at once: what that loop shows, the text
// of its value or the overflow message. Empty for other counts or texts that do not read.
std::string LiteralPowerText(const Snapshot& before, char separator) {
    if (before.pendingOp != opPower || !Parses(before.display, separator) ||
        !Parses(before.entry, separator)) {
        return "";
    }
    const double a = ParseCalcNumber(before.display, separator);
    const double x = ParseCalcNumber(before.entry, separator);
    // An X of magnitude 2^63 or more fails its rounding to a whole number first.
    if (!(x <= 4096) || x <= -0x1p63) {
        return "";
    }
    double r = a;
    for (double c = 1; c < x; c += 1) {
        r = static_cast<double>(static_cast<Extended>(r) * a);
        if (std::isinf(r)) {
            return kOverflow;
        }
    }
    return FormatCalcNumber(r, separator);
}

// A display beyond the extended range ("1,19E4932", the rounding of a result just below its
// top) reads as an invalid text rather than as an overflow.
bool IsBeyondExtendedRange(const std::string& display) {
    const std::size_t e = display.find('E');
    return e != std::string::npos && display.compare(e + 1, 4, "4932") == 0;
}

// What a key may fail on: reading the display, reading the entry, its own computation.
enum Reads : unsigned {
    kNothing = 0,
    kDisplay = 1,
    kEntry = 2,
    kComputes = 4,
    kAll = 7,
};

enum class Kind {
    Equals,     // "=" or a typed "=": keeps display and pending operation on failure
    Immediate,  // every other key that can fail: changes nothing on failure
    NoFailure,  // digits, ",", arming, memory, CE, backspace, angle units, pasting
};

// One action and the state before it, for a failure report (made only when a check fails).
struct Step {
    const std::string& name;
    const Snapshot& before;
    const CalculatorState& state;

    std::string Describe() const {
        return name + " from " + before.Describe() + " gave " + Snapshot(state).Describe();
    }
};

void CheckInvariants(const CalculatorState& s, const Step& step) {
    const char separator = s.Separator();
    FUZZ_CHECK(IsCalcNumberText(s.Display(), separator), step.Describe());
    const std::uint8_t op = s.PendingOp();
    FUZZ_CHECK(op <= opFactorial || op == opNone, step.Describe());
    FUZZ_CHECK(s.OperationIndicator() == OperationIndicatorText(op), step.Describe());
    FUZZ_CHECK(s.AngleIndicator() == (s.CurrentAngleMode() == Degrees ? "o" : "П"),
               step.Describe());
    FUZZ_CHECK(s.CurrentAngleMode() == Radians || s.CurrentAngleMode() == Degrees, step.Describe());
    FUZZ_CHECK(s.MemoryIndicator().empty() || s.MemoryIndicator() == "M", step.Describe());
    FUZZ_CHECK(!s.MemoryIndicator().empty() || s.MemoryText().empty(), step.Describe());
}

void CheckFailure(const CalculatorState& s, const Snapshot& before, Kind kind, unsigned reads,
                  const std::string& message, const Step& step) {
    const Snapshot after(s);
    const char separator = s.Separator();
    // A text read fails with its own message, or as an overflow beyond the double range; a
    // display beyond even the extended range reads as an invalid text.
    const bool messageKnown =
        ((reads & kComputes) != 0 &&
         (message == kDivisionByZero || message == kInvalidOperation || message == kOverflow)) ||
        ((reads & (kDisplay | kEntry)) != 0 && message == kOverflow) ||
        ((reads & kEntry) != 0 && message == AsWhat(InvalidNumberMessage(before.entry))) ||
        ((reads & kDisplay) != 0 && message == AsWhat(InvalidNumberMessage(before.display)) &&
         IsBeyondExtendedRange(before.display));
    FUZZ_CHECK(messageKnown, step.Describe() + ": message '" + Printable(message) + "'");
    FUZZ_CHECK(kind != Kind::NoFailure, step.Describe() + ": this key cannot fail");
    if (kind == Kind::Equals) {
        const std::string power = LiteralPowerText(before, separator);
        FUZZ_CHECK(power.empty() || power == message, step.Describe() + ": loop " + power);
    }
    if (kind == Kind::Immediate) {
        FUZZ_CHECK(after == before, step.Describe());
        return;
    }
    // "=": the entry is emptied once both values are read, before the computation.
    Snapshot expected = before;
    if (Parses(before.display, separator) && Parses(before.entry, separator)) {
        expected.entry.clear();
    }
    FUZZ_CHECK(after == expected, step.Describe());
}

void CheckSuccess(const CalculatorState& s, const Snapshot& before, const std::string& name,
                  Kind kind, const Step& step) {
    const Snapshot after(s);
    if (kind == Kind::Equals) {
        FUZZ_CHECK(after.pendingOp == opNone && after.entry.empty(), step.Describe());
        const std::string power = LiteralPowerText(before, s.Separator());
        FUZZ_CHECK(power.empty() || power == after.display, step.Describe() + ": loop " + power);
    } else if (name == "CE") {
        FUZZ_CHECK(after.pendingOp == opNone && after.entry.empty() && after.display == "0",
                   step.Describe());
    } else if (name.rfind("arm ", 0) != 0 && name.rfind("typed ", 0) != 0) {
        FUZZ_CHECK(after.pendingOp == before.pendingOp, step.Describe());
    }
    // These keys write a number into the entry.
    if (name == "-/+" || name == "pi" || name == "ye" || name == "1||||2") {
        FUZZ_CHECK(IsCalcNumberText(after.entry, s.Separator()), step.Describe());
    }
    // Only "M+" and "MR" change the memory, only the two unit keys the angle unit.
    if (name != "M+" && name != "MR") {
        FUZZ_CHECK(after.memoryText == before.memoryText &&
                       after.memoryIndicator == before.memoryIndicator,
                   step.Describe());
    }
    if (name != "Радианы" && name != "градусы") {
        FUZZ_CHECK(after.angleMode == before.angleMode, step.Describe());
    }
}

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A character typed into the entry field: the filter decides, and a character it passes is
// inserted at the end (backspace deletes the last character), as the field does at its end.
void Type(CalculatorState& s, char32_t typed, const std::string& name) {
    const std::string entry = s.Entry();
    const bool passed = s.Edit1KeyPress(typed);
    const bool digit = typed >= U'0' && typed <= U'9';
    const bool firstSeparator = typed == static_cast<unsigned char>(s.Separator()) &&
                                entry.find(s.Separator()) == std::string::npos;
    FUZZ_CHECK(passed == (digit || typed == 8 || firstSeparator), name);
    // The operation characters arm their operation ("=" has run and cleared it).
    constexpr struct {
        char32_t typed;
        std::uint8_t op;
    } kArming[] = {{U'-', opSubtract}, {U'+', opAdd},       {U'*', opMultiply},
                   {U'/', opDivide},   {U'!', opFactorial}, {U'=', opNone}};
    for (const auto& arming : kArming) {
        if (typed == arming.typed) {
            FUZZ_CHECK(s.PendingOp() == arming.op, name);
        }
    }
    if (passed) {
        FUZZ_CHECK(s.Entry() == entry, name + ": a passed character changed the entry");
        if (typed == 8) {
            s.BackspaceKey();
        } else {
            s.SetEntry(entry + Utf8(typed));
        }
    }
}

using Key = void (CalculatorState::*)();

struct KeyAction {
    const char* name;
    Kind kind;
    unsigned reads;
    Key key;
};

// Actions 10 to 27 of the input bytes; 0 to 9 are the digits, 28 to 31 below.
constexpr KeyAction kKeys[] = {
    {",", Kind::NoFailure, kNothing, &CalculatorState::SeparatorKey},
    {"arm", Kind::NoFailure, kNothing, nullptr},
    {"=", Kind::Equals, kAll, &CalculatorState::EqualsKey},
    {"int", Kind::Immediate, kDisplay, &CalculatorState::IntegerPartKey},
    {"0-9", Kind::Immediate, kDisplay | kComputes, &CalculatorState::RoundKey},
    {"1.0", Kind::Immediate, kDisplay | kComputes, &CalculatorState::TruncateKey},
    {"|x|", Kind::Immediate, kEntry, &CalculatorState::AbsoluteValueKey},
    {"-/+", Kind::Immediate, kEntry, &CalculatorState::NegateKey},
    {"pi", Kind::Immediate, kNothing, &CalculatorState::PiKey},
    {"ye", Kind::Immediate, kNothing, &CalculatorState::EKey},
    {"Радианы", Kind::NoFailure, kNothing, &CalculatorState::RadiansKey},
    {"градусы", Kind::NoFailure, kNothing, &CalculatorState::DegreesKey},
    {"M+", Kind::NoFailure, kNothing, &CalculatorState::MemoryStoreKey},
    {"M-", Kind::NoFailure, kNothing, &CalculatorState::MemoryRecallKey},
    {"MR", Kind::NoFailure, kNothing, &CalculatorState::MemoryClearKey},
    {"CE", Kind::NoFailure, kNothing, &CalculatorState::ClearKey},
    {"<|", Kind::NoFailure, kNothing, &CalculatorState::BackspaceKey},
    {"1||||2", Kind::Immediate, kDisplay | kEntry, &CalculatorState::ExchangeKey},
};

struct Action {
    std::string name;
    Kind kind = Kind::NoFailure;
    unsigned reads = kNothing;
    std::function<void(CalculatorState&)> run;
};

// Reads one action and its argument bytes.
Action Decode(Reader& in) {
    const std::uint8_t code = in.Byte() % 32;
    if (code <= 9) {
        const auto digit = static_cast<char>('0' + code);
        return {std::string(1, digit), Kind::NoFailure, kNothing, [digit](CalculatorState& s) {
                    const std::string entry = s.Entry();
                    s.DigitKey(digit);
                    FUZZ_CHECK(s.Entry() == entry + digit, "digit key");
                }};
    }
    if (code == 11) {
        const auto op = static_cast<std::uint8_t>(in.Byte() % 25);
        return {"arm " + std::to_string(op), Kind::NoFailure, kNothing,
                [op](CalculatorState& s) { s.ArmOperation(op); }};
    }
    if (code < 28) {
        const KeyAction& k = kKeys[code - 10];
        return {k.name, k.kind, k.reads, [key = k.key](CalculatorState& s) { (s.*key)(); }};
    }
    if (code == 28 || code == 29) {
        char32_t typed = in.Byte();
        if (code == 29) {  // any character of the basic plane: Cyrillic, the Arabic comma...
            typed = (typed << 8) | in.Byte();
        }
        const std::string name = "typed U+" + std::to_string(static_cast<unsigned>(typed));
        return {name, typed == U'=' ? Kind::Equals : Kind::NoFailure,
                typed == U'=' ? kAll : kNothing,
                [typed, name](CalculatorState& s) { Type(s, typed, name); }};
    }
    // 30, 31: a pasted entry of up to 63 bytes.
    std::string text = in.Text(in.Byte() % 64);
    return {"paste '" + Printable(text) + "'", Kind::NoFailure, kNothing,
            [text](CalculatorState& s) { s.SetEntry(text); }};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    CalculatorState state(SeparatorFrom(data[0]));
    Reader in(data + 1, size - 1);
    const std::string start = "start";
    const Snapshot initial(state);
    CheckInvariants(state, Step{start, initial, state});
    while (!in.AtEnd()) {
        const Snapshot before(state);
        const Action action = Decode(in);
        const Step step{action.name, before, state};
        try {
            action.run(state);
            CheckSuccess(state, before, action.name, action.kind, step);
        } catch (const AppError& e) {
            CheckFailure(state, before, action.kind, action.reads, e.what(), step);
        }
        CheckInvariants(state, step);
    }
    return 0;
}
