// SolveQuadratic on three arbitrary coefficient texts.
//
// Input: the first byte chooses the decimal separator (bit 0); the rest, split at "\n", gives
// the texts of a, b and c.
//
// A solve either fails, with the conversion message of the first text (in the order a, b, c)
// that is not a number or with "Floating point overflow" (only in the rows that compute
// something), or gives the form text of the one row of the case table that the signs of the
// coefficients select, with a result text of that row's shape whose numbers are number texts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app_error.h"
#include "float_ops.h"
#include "fuzz_support.h"
#include "number_text.h"
#include "solve_quadratic.h"

namespace {

// The row of the case table: its form text, and whether it computes a number (and so can
// overflow).
struct Row {
    const char* form;
    bool computes;
};

Row ExpectedRow(double a, double b, double c) {
    if (a == 0) {
        if (b == 0) {
            return {c == 0 ? "0=0" : "Ошибка: \u0441<>0!", false};
        }
        return c == 0 ? Row{"bx=0", false} : Row{"bx+c=0", true};
    }
    if (b != 0) {
        return c == 0 ? Row{"ax^2+bx=0", true} : Row{"ax^2+bx+c=0", true};
    }
    if (c == 0) {
        return {"ax^2=0", false};
    }
    if ((a > 0 && c < 0) || (a < 0 && c > 0)) {
        return {"ax^2+c=0", true};
    }
    if (a > 0 && c > 0 && c < a) {
        return {"Ошибка: -c<0!", false};
    }
    return {"Ошибка: (-c)/a<0!", false};
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// "x=N." with a number text N.
bool IsOneRoot(const std::string& r, char separator) {
    return StartsWith(r, "x=") && r.size() > 3 && r.back() == '.' &&
           IsCalcNumberText(r.substr(2, r.size() - 3), separator);
}

// "x1=N;x2=M." with number texts N and M; gives them.
std::optional<std::pair<std::string, std::string>> TwoRoots(const std::string& r, char separator) {
    const std::size_t middle = r.find(";x2=");
    if (!StartsWith(r, "x1=") || middle == std::string::npos || r.back() != '.') {
        return std::nullopt;
    }
    std::string x1 = r.substr(3, middle - 3);
    std::string x2 = r.substr(middle + 4, r.size() - middle - 5);
    if (!IsCalcNumberText(x1, separator) || !IsCalcNumberText(x2, separator)) {
        return std::nullopt;
    }
    return std::make_pair(x1, x2);
}

void CheckResult(const std::string& form, const std::string& result, char separator,
                 const std::string& context) {
    const std::string noRoots = "нет корней!";
    const std::string rootIsZero = "\u0445=0.";
    if (form == "ax^2+bx+c=0") {
        FUZZ_CHECK(
            result == "корней нет!" || IsOneRoot(result, separator) || TwoRoots(result, separator),
            context);
    } else if (form == "ax^2+bx=0") {
        const auto roots = TwoRoots(result, separator);
        FUZZ_CHECK(roots && roots->first == "0", context);
    } else if (form == "bx+c=0") {
        FUZZ_CHECK(IsOneRoot(result, separator), context);
    } else if (form == "bx=0" || form == "ax^2=0") {
        FUZZ_CHECK(result == rootIsZero, context);
    } else if (form == "ax^2+c=0") {
        // ±√(-c/a): the second root is the first with a minus (both "0" once -c/a underflows).
        const auto roots = TwoRoots(result, separator);
        FUZZ_CHECK(roots && roots->first.front() != '-' &&
                       (roots->second == "-" + roots->first ||
                        (roots->first == "0" && roots->second == "0")),
                   context);
    } else {
        FUZZ_CHECK(result == noRoots, context);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = SeparatorFrom(data[0]);
    const std::vector<std::string> t = SplitFields(data + 1, size - 1, 3);
    std::string context =
        "a '" + Printable(t[0]) + "', b '" + Printable(t[1]) + "', c '" + Printable(t[2]) + "'";

    // The coefficients as the solver must read them, and the failure the first bad one gives.
    double value[3] = {};
    std::optional<std::string> readFailure;
    for (std::size_t i = 0; i < 3 && !readFailure; ++i) {
        try {
            value[i] = t[i].empty() ? 0.0 : ParseCalcNumber(t[i], separator);
        } catch (const AppError& e) {
            readFailure = e.what();
        }
    }

    QuadraticTexts texts;
    try {
        texts = SolveQuadratic(t[0], t[1], t[2], separator);
    } catch (const AppError& e) {
        const std::string message = e.what();
        context += ": failure '" + message + "'";
        if (readFailure) {
            FUZZ_CHECK(message == *readFailure, context);
        } else {
            FUZZ_CHECK(message == kOverflow && ExpectedRow(value[0], value[1], value[2]).computes,
                       context);
        }
        return 0;
    }
    context += ": '" + texts.form + "' '" + Printable(texts.result) + "'";
    FUZZ_CHECK(!readFailure, context + ", expected failure '" + readFailure.value_or("") + "'");
    FUZZ_CHECK(texts.form == ExpectedRow(value[0], value[1], value[2]).form, context);
    CheckResult(texts.form, texts.result, separator, context);
    return 0;
}
