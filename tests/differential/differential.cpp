// The differential run: a large set of random cases through the four cores, the same operations
// the panels call, printing every text a panel would show and every error message, one line per
// case. Two builds that print the same lines for the same seed and count show the same results;
// ./test compares the build with the processor's extended format against the one with the
// software format, and the 64-bit ARM build against the x86-64 one.
//
// Usage: calcdesk_differential SEED COUNT [exact]
//
// With "exact", each operation case also shows the bits of the extended function value behind
// it and of that value rounded to double (none of which any display shows), to count where two
// builds differ inside while agreeing in every text.
//
// The output depends on nothing but the two numbers: the draws come from std::mt19937_64, whose
// sequence the standard fixes, and are turned into cases with integer arithmetic only. "randomize"
// is drawn only for the counts whose result cannot vary (X rounding to -1, 0 or 1).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "angle.h"
#include "app_error.h"
#include "calculator_state.h"
#include "calculator_test_keys.h"
#include "converter.h"
#include "extended_runtime.h"
#include "number_text.h"
#include "operation.h"
#include "solve_quadratic.h"
#include "solve_triangle.h"

namespace {

constexpr char kSeparator = ',';

// Each draw is a statement of its own, or ordered by ?:, && or a call nested in another's
// arguments: the operands of + and the arguments of one call are evaluated in an order the
// compiler chooses, and g++ chooses differently for aarch64 than for x86-64, so two draws in one
// such expression would give the two builds different cases for the same seed.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : m_random(seed) {}
    std::uint64_t Bits() { return m_random(); }
    // 0 to n - 1 (the slight bias of the remainder does not matter here).
    std::uint64_t Below(std::uint64_t n) { return m_random() % n; }
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

private:
    std::mt19937_64 m_random;
};

std::string Digits(Draw& d, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += static_cast<char>('0' + d.Below(10));
    }
    return text;
}

// Texts at the edges: the double range and its subnormals, the extended range, 2^63, the
// factorial's and the exponential's overflow, halves for the rounding keys, the 18- and 19-digit
// numbers where reading by one multiplication ends.
constexpr const char* kEdgeTexts[] = {
    "0",
    "-0",
    "1",
    "-1",
    "0,5",
    "1,5",
    "2,5",
    "-2,5",
    "1,7976931348623157E308",
    "1,7976931348623158E308",
    "1,797693134862315807E308",
    "1E308",
    "2,2250738585072014E-308",
    "2,225073858507201E-308",
    "4,9406564584124654E-324",
    "2,4703282292062328E-324",
    "2,4703282292062327E-324",
    "1E-320",
    "1E-400",
    "1E4932",
    "1,18973149535723176502E4932",
    "1,2E4932",
    "1E-4950",
    "9223372036854775807",
    "9223372036854775808",
    "9223372036854774784",
    "-9223372036854775808",
    "18446744073709551615",
    "999999999999999999",
    "9999999999999999999",
    "6863243885435047739E28",
    "1E+5",
    "1E27",
    "1E28",
    "1754",
    "1755",
    "170",
    "171",
    "11356",
    "11357",
    "-11355",
    "-11400",
    "709,78",
    "710",
    "0,9999",
    "1,0001",
    "0,99995",
    "0,99999999999999999",
    "1,00000000000000000001",
    "0,0001",
    "1E-5",
    "3,14159265358979",
    "3,141592653589793238",
    "1,5707963267948966",
    "90",
    "180",
    "360",
    "45",
    "30",
    "60",
    "1E18",
    "1E19",
    "4294967295",
    "4294967296",
    "1,4E07",
    "9E18",
};

// A number text as a user types or pastes it.
std::string NumberText(Draw& d) {
    std::string sign = d.OneIn(4) ? "-" : "";
    switch (d.Below(10)) {
        case 0:
            return d.Pick(kEdgeTexts);
        case 1:  // a small whole number
            return sign + std::to_string(d.Below(d.OneIn(2) ? 20 : 2000));
        case 2: {  // near 1: the edges of arcsine and arccosine, and the loops of "^n"
            const int n = d.Between(1, 21);
            if (d.OneIn(2)) {
                std::string tail = Digits(d, d.Between(0, 2));
                return sign + "0," + std::string(static_cast<std::size_t>(n), '9') + tail;
            }
            std::string tail = Digits(d, d.Between(1, 2));
            return sign + "1," + std::string(static_cast<std::size_t>(n), '0') + tail;
        }
        case 3: {  // 18 to 20 significant digits
            std::string digits = std::to_string(d.Between(1, 9));
            digits += Digits(d, d.Between(17, 19));
            if (d.OneIn(2)) {
                digits.insert(static_cast<std::size_t>(d.Between(1, 10)), 1, kSeparator);
            }
            return sign + digits;
        }
        case 4: {  // a large or small exponent, subnormal doubles and beyond the range included
            static constexpr int kExponents[][2] = {
                {280, 330}, {-330, -280}, {4900, 4940}, {-4960, -4900}, {-30, 30}};
            const auto& range = d.Pick(kExponents);
            std::string text = std::to_string(d.Between(1, 9)) + kSeparator;
            text += Digits(d, d.Between(0, 17));
            text += "E";
            text += std::to_string(d.Between(range[0], range[1]));
            return sign + text;
        }
        case 5: {  // four significant digits, as the display writes them
            std::string text = std::to_string(d.Between(1, 9)) + kSeparator;
            text += Digits(d, 3);
            text += "E";
            text += std::to_string(d.Between(-20, 20));
            return sign + text;
        }
        case 6: {  // an angle in degrees
            const std::uint64_t base = d.Below(8) * 15;
            return sign + std::to_string(base + (d.OneIn(3) ? d.Below(15) : 0));
        }
        default: {  // an ordinary decimal
            std::string text = Digits(d, d.Between(1, 6));
            if (d.OneIn(2)) {
                text += kSeparator + Digits(d, d.Between(1, 8));
            }
            return sign + text;
        }
    }
}

double ReadOrZero(const std::string& text) {
    try {
        return ParseCalcNumber(text, kSeparator);
    } catch (const AppError&) {
        return 0;
    }
}

bool g_exact = false;

// The mantissa and exponent of a finite non-zero value, as integers: the same text for the
// same value whatever the type.
std::string Bits(Extended x) {
    if (!std::isfinite(x) || x == 0) {
        return FormatCalcNumber(x, kSeparator);
    }
    const int e = std::ilogb(x);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::fabs(x), 63 - e));
    return (std::signbit(x) ? "-" : "") + std::to_string(mantissa) + "p" + std::to_string(e);
}

// The extended function value behind an operation on X, and it rounded to double.
std::string ExactValues(std::uint8_t op, double x, AngleMode mode) {
    const Extended radians = mode == Degrees ? static_cast<Extended>(DegToRad(x)) : x;
    Extended value = 0;
    switch (op) {
        case opSin:
            value = SinExt(radians);
            break;
        case opCos:
        case opTan:
        case opCot:
            value = CosExt(radians);
            break;
        case opExp:
            value = ExtendedExp(x);
            break;
        case opLn:
        case opLg:
        case opLog:
        case opRoot:
            value = x > 0 ? std::log(static_cast<Extended>(x)) : 0;
            break;
        case opArcTan:
        case opArcCot:
            value = std::atan(static_cast<Extended>(x));
            break;
        case opArcSin:
            value = x >= -1 && x <= 1 ? ExtendedArcSin(x) : 0;
            break;
        case opArcCos:
            value = x >= -1 && x <= 1 ? ExtendedArcCos(x) : 0;
            break;
        default:
            return "";
    }
    return " exact=" + Bits(value) + " double=" + Bits(static_cast<double>(value));
}

// "=" of one operation on A and X, as Panel1's "=" applies it.
std::string OperationCase(Draw& d) {
    std::uint8_t op = static_cast<std::uint8_t>(d.Below(25));
    std::string aText = NumberText(d);
    std::string xText = NumberText(d);
    if (op == opRandom) {
        constexpr const char* kFixedDraws[] = {"0", "1", "-1", "0,4", "-0,5"};
        xText = d.Pick(kFixedDraws);
    }
    if (op == opPower) {
        // Mostly short loops; now and then a long one, or a count past every loop's end.
        if (d.OneIn(200)) {
            xText = d.Pick(kEdgeTexts);
        } else if (d.OneIn(20)) {
            xText = std::to_string(d.Below(2000000));
        } else {
            xText = std::to_string(d.Below(300));
            if (d.OneIn(4)) {
                xText += ",5";
            }
        }
    }
    const AngleMode mode = d.OneIn(2) ? Degrees : Radians;
    std::string line = "op " + std::string(OperationIndicatorText(op)) +
                       (mode == Degrees ? " deg" : " rad") + " A=" + aText + " X=" + xText + " -> ";
    try {
        line += ApplyOperation(op, ReadOrZero(aText), ReadOrZero(xText), mode, kSeparator);
    } catch (const AppError& e) {
        line += std::string("error ") + e.what();
    }
    if (g_exact) {
        line += ExactValues(op, ReadOrZero(xText), mode);
    }
    return line;
}

// A key sequence on a fresh calculator: entries typed or pasted, operations, "=", the immediate
// and memory keys; results feed the next operation.
std::string KeysCase(Draw& d) {
    constexpr const char* kKeys[] = {"=",   "=",      "=",  "int",     "0-9",    "1.0", "|x|",
                                     "-/+", "pi",     "ye", "M+",      "M-",     "MR",  "CE",
                                     "<|",  "1||||2", ",",  "Радианы", "градусы"};
    CalculatorState state(kSeparator);
    std::string keys;
    std::string messages;
    const int count = d.Between(2, 12);
    for (int i = 0; i < count; ++i) {
        std::string key;
        switch (d.Below(6)) {
            case 0:
            case 1:
                // Appended, not "'" + text: GCC 12 at -O3 warns falsely of an overlapping copy
                // there (-Wrestrict, GCC bug 105329).
                key = NumberText(d).insert(0, 1, '\'');
                break;
            case 2: {
                std::uint8_t op = static_cast<std::uint8_t>(d.Below(25));
                if (op == opRandom || op == opPower) {
                    op = opSubtract;  // their counts are drawn apart, in OperationCase
                }
                key = kOperationKeys[op].caption;
                break;
            }
            case 3:
                key = std::string(1, static_cast<char>('0' + d.Below(10)));
                break;
            default:
                key = d.Pick(kKeys);
                break;
        }
        keys += (keys.empty() ? "" : " ") + key;
        const std::string failed = Press(state, key);
        if (!failed.empty()) {
            messages += (messages.empty() ? "" : " | ") + failed;
        }
    }
    return "keys " + keys + " -> display=" + state.Display() + " entry=" + state.Entry() +
           " op=" + state.OperationIndicator() + " angle=" + state.AngleIndicator() +
           " memory=" + state.MemoryIndicator() + "/" + state.MemoryText() + " errors=" + messages;
}

// A side: a whole number, now and then with decimals.
std::string SideText(Draw& d) {
    std::string text = std::to_string(d.Between(1, 60));
    if (d.OneIn(3)) {
        text += kSeparator + Digits(d, d.Between(1, 3));
    }
    return text;
}

// Sets of given fields that determine a triangle (three sides; two sides and an angle; a side and
// two angles), filled so that a triangle mostly exists: the angles sum to less than 180 and the
// three sides mostly satisfy the triangle inequality.
void DeterminedTriangle(Draw& d, TriangleTexts& texts) {
    struct Given {
        TriangleQuantity q[3];
    };
    static constexpr Given kSets[] = {
        {{kSideA, kSideB, kSideC}}, {{kSideB, kSideC, kAlpha}}, {{kSideA, kSideC, kBeta}},
        {{kSideA, kSideB, kGamma}}, {{kSideA, kBeta, kGamma}},  {{kSideB, kAlpha, kGamma}},
        {{kSideC, kAlpha, kBeta}},  {{kSideA, kAlpha, kBeta}},  {{kSideA, kSideB, kAlpha}},
        {{kSideB, kSideC, kBeta}},  {{kSideC, kSideA, kGamma}},
    };
    const Given& set = d.Pick(kSets);
    int angleLeft = 179;
    int sides[3] = {0, 0, 0};
    int sideCount = 0;
    for (TriangleQuantity q : set.q) {
        if (q == kAlpha || q == kBeta || q == kGamma) {
            const int angle = d.Between(1, std::max(1, angleLeft - 2));
            angleLeft -= angle;
            texts[q] = std::to_string(angle) + (d.OneIn(3) ? kSeparator + Digits(d, 2) : "");
        } else {
            sides[sideCount] = d.Between(1, 60);
            if (sideCount == 2 && !d.OneIn(4)) {
                // Strictly between the difference and the sum of the other two.
                const int low = std::abs(sides[0] - sides[1]) + 1;
                const int high = sides[0] + sides[1] - 1;
                sides[2] = low <= high ? d.Between(low, high) : sides[2];
            }
            texts[q] =
                std::to_string(sides[sideCount]) + (d.OneIn(4) ? kSeparator + Digits(d, 2) : "");
            ++sideCount;
        }
    }
}

// Triangle fields: a set that determines a triangle, or two to four given fields as nice values
// or at random; the solver fills the rest.
std::string TriangleCase(Draw& d) {
    TriangleTexts texts;
    const int given = d.OneIn(2) ? 0 : d.Between(2, 4);
    if (given == 0) {
        DeterminedTriangle(d, texts);
    }
    for (int i = 0; i < given; ++i) {
        const auto q = static_cast<std::size_t>(d.Below(kTriangleQuantityCount));
        const bool angle = q == kAlpha || q == kBeta || q == kGamma;
        switch (d.Below(4)) {
            case 0:
                texts[q] = angle ? std::to_string(d.Between(1, 12) * 15) : SideText(d);
                break;
            case 1:
                texts[q] = angle ? std::to_string(d.Between(1, 179)) + kSeparator
                                 : std::to_string(d.Between(1, 999)) + kSeparator;
                texts[q] += Digits(d, angle ? d.Between(0, 3) : d.Between(1, 4));
                break;
            case 2:
                texts[q] = NumberText(d);
                break;
            default:  // the 3-4-5 triangle and its angles
                texts[q] = std::vector<std::string>{"3",  "4", "5",  "36,87", "53,13",
                                                    "90", "6", "12", "2,5",   "1"}[d.Below(10)];
                break;
        }
    }
    std::string line = "triangle";
    for (const std::string& t : texts) {
        line += " [" + t + "]";
    }
    line += " ->";
    try {
        const std::string message = SolveTriangle(texts, kSeparator);
        for (const std::string& t : texts) {
            line += " [" + t + "]";
        }
        line += " " + message;
    } catch (const AppError& e) {
        for (const std::string& t : texts) {
            line += " [" + t + "]";
        }
        line += std::string(" error ") + e.what();
    }
    return line;
}

std::string QuadraticCase(Draw& d) {
    std::string coefficients[3];
    for (std::string& c : coefficients) {
        c = d.OneIn(6) ? "" : d.OneIn(6) ? "0" : NumberText(d);
    }
    std::string line = "quadratic [" + coefficients[0] + "] [" + coefficients[1] + "] [" +
                       coefficients[2] + "] -> ";
    try {
        const QuadraticTexts texts =
            SolveQuadratic(coefficients[0], coefficients[1], coefficients[2], kSeparator);
        line += texts.form + " " + texts.result;
    } catch (const AppError& e) {
        line += std::string("error ") + e.what();
    }
    return line;
}

std::string ConverterCase(Draw& d) {
    constexpr const char* kDigits[] = {"01", "01234567", "0123456789", "0123456789abcdef"};
    ConverterFields fields;
    const auto source = static_cast<NumberBase>(d.Below(4));
    for (NumberBase base : kNumberBases) {
        const std::string digits = kDigits[base];
        const int length = d.Between(0, base == nbBin ? 34 : 12);
        for (int i = 0; i < length; ++i) {
            fields[base] += digits[d.Below(digits.size())];
        }
    }
    if (source == nbDec && d.OneIn(3)) {
        fields[nbDec] = std::to_string(d.Bits() % 5000000000ULL);
    }
    std::string line = "converter " + std::string(1, BaseLetter(source));
    for (const std::string& f : fields) {
        line += " [" + f + "]";
    }
    line += " ->";
    try {
        NullProgress progress;
        const ConverterFields out = ConvertFields(fields, source, progress);
        for (const std::string& f : out) {
            line += " [" + f + "]";
        }
    } catch (const AppError& e) {
        line += std::string(" error ") + e.what();
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "exact")) {
        std::cerr << "usage: calcdesk_differential SEED COUNT [exact]\n";
        return 2;
    }
    g_exact = argc == 4;
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
    Draw d(seed);
    std::string out;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string line;
        try {
            switch (d.Below(20)) {
                case 0:
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                case 6:
                case 7:
                    line = OperationCase(d);
                    break;
                case 8:
                case 9:
                case 10:
                case 11:
                case 12:
                    line = KeysCase(d);
                    break;
                case 13:
                case 14:
                case 15:
                    line = TriangleCase(d);
                    break;
                case 16:
                case 17:
                    line = QuadraticCase(d);
                    break;
                default:
                    line = ConverterCase(d);
                    break;
            }
        } catch (const std::exception& e) {
            // Only AppError may leave a core, and each case catches it; anything else is a fault.
            line = std::string("unexpected exception ") + e.what();
        }
        out += std::to_string(i) + " " + line + "\n";
        if (out.size() > (1 << 20)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
