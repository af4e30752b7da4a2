// Drives a CalculatorState by key captions, as a user reads them on the keypad: "2 + 3 =".
// A token in single quotes at its start ('5,5,5) stands for text pasted into the entry field,
// and "!" for the typed factorial character. Each key runs on its own, as under the event guard:
// a failure ends that key only, and the messages of all failed keys are returned in order.
#pragma once

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app_error.h"
#include "calculator_state.h"

// The keypad's keys by caption: those that arm an operation for "=", and those that act at once
// (editing, memory, immediate functions, "="). The calculator's tests and its benchmark both
// press keys through these tables.
struct OperationKey {
    const char* caption;
    std::uint8_t op;
};

inline constexpr OperationKey kOperationKeys[] = {
    {"-", opSubtract},   {"+", opAdd},          {"*", opMultiply},    {"/", opDivide},
    {"cos", opCos},      {"sin", opSin},        {"tg", opTan},        {"ctg", opCot},
    {"^2", opSquare},    {"r2", opSquareRoot},  {"^3", opCube},       {"lg", opLg},
    {"log", opLog},      {"rn", opRoot},        {"^n", opPower},      {"%", opPercent},
    {"exp", opExp},      {"1/x", opReciprocal}, {"ln", opLn},         {"randomize", opRandom},
    {"arctg", opArcTan}, {"arccos", opArcCos},  {"arcctg", opArcCot}, {"arcsin", opArcSin},
    {"!", opFactorial},
};

struct StateKey {
    const char* caption;
    void (CalculatorState::*press)();
};

inline constexpr StateKey kStateKeys[] = {
    {",", &CalculatorState::SeparatorKey},
    {"=", &CalculatorState::EqualsKey},
    {"int", &CalculatorState::IntegerPartKey},
    {"0-9", &CalculatorState::RoundKey},
    {"1.0", &CalculatorState::TruncateKey},
    {"|x|", &CalculatorState::AbsoluteValueKey},
    {"-/+", &CalculatorState::NegateKey},
    {"pi", &CalculatorState::PiKey},
    {"ye", &CalculatorState::EKey},
    {"Радианы", &CalculatorState::RadiansKey},
    {"градусы", &CalculatorState::DegreesKey},
    {"M+", &CalculatorState::MemoryStoreKey},
    {"M-", &CalculatorState::MemoryRecallKey},
    {"MR", &CalculatorState::MemoryClearKey},
    {"CE", &CalculatorState::ClearKey},
    {"<|", &CalculatorState::BackspaceKey},
    {"1||||2", &CalculatorState::ExchangeKey},
};

inline void PressKey(CalculatorState& s, const std::string& key) {
    if (key.size() > 1 && key.front() == '\'') {
        s.SetEntry(key.substr(1));
        return;
    }
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        s.DigitKey(key[0]);
        return;
    }
    for (const StateKey& k : kStateKeys) {
        if (key == k.caption) {
            (s.*k.press)();
            return;
        }
    }
    for (const OperationKey& k : kOperationKeys) {
        if (key == k.caption) {
            s.ArmOperation(k.op);
            return;
        }
    }
    throw std::logic_error("no key " + key);
}

inline std::string Press(CalculatorState& s, const std::string& keys) {
    std::istringstream tokens(keys);
    std::string key;
    std::string messages;
    while (tokens >> key) {
        try {
            PressKey(s, key);
        } catch (const AppError& e) {
            messages += (messages.empty() ? "" : " | ") + std::string(e.what());
        }
    }
    return messages;
}
