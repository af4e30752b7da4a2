// Drives a CalculatorState by key captions, as a user reads them on the keypad: "2 + 3 =".
// A token in single quotes at its start ('5,5,5) stands for text pasted into the entry field,
// and "!" for the typed factorial character. Each key runs on its own, as under the event guard:
// a failure ends that key only, and the messages of all failed keys are returned in order.
#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app_error.h"
#include "calculator_state.h"

inline void PressKey(CalculatorState& s, const std::string& key) {
    using Press = std::function<void(CalculatorState&)>;
    const auto arm = [](std::uint8_t op) {
        return [op](CalculatorState& c) { c.ArmOperation(op); };
    };
    static const std::map<std::string, Press> keys = {
        {",", &CalculatorState::SeparatorKey},
        {"=", &CalculatorState::EqualsKey},
        {"-", arm(opSubtract)},
        {"+", arm(opAdd)},
        {"*", arm(opMultiply)},
        {"/", arm(opDivide)},
        {"cos", arm(opCos)},
        {"sin", arm(opSin)},
        {"tg", arm(opTan)},
        {"ctg", arm(opCot)},
        {"^2", arm(opSquare)},
        {"r2", arm(opSquareRoot)},
        {"^3", arm(opCube)},
        {"lg", arm(opLg)},
        {"log", arm(opLog)},
        {"rn", arm(opRoot)},
        {"^n", arm(opPower)},
        {"%", arm(opPercent)},
        {"exp", arm(opExp)},
        {"1/x", arm(opReciprocal)},
        {"ln", arm(opLn)},
        {"randomize", arm(opRandom)},
        {"arctg", arm(opArcTan)},
        {"arccos", arm(opArcCos)},
        {"arcctg", arm(opArcCot)},
        {"arcsin", arm(opArcSin)},
        {"!", arm(opFactorial)},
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
    if (key.size() > 1 && key.front() == '\'') {
        s.SetEntry(key.substr(1));
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        s.DigitKey(key[0]);
    } else if (const auto it = keys.find(key); it != keys.end()) {
        it->second(s);
    } else {
        throw std::logic_error("no key " + key);
    }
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
