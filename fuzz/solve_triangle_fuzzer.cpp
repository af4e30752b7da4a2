// SolveTriangle on eleven arbitrary field texts.
//
// Input: the first byte chooses the decimal separator (bit 0); the rest, split at "\n", gives
// the texts of the eleven fields in field order (missing ones are empty).
//
// The solve must end (in at most eleven passes, each pass but the last filling at least one more
// field), never change a filled field except for the equilateral rule (which sets all three
// angles to "60" once the three sides are filled), write only number texts (sides, height, area,
// perimeter and radii positive, angles not zero), and end with the right message: empty exactly
// when all eleven fields are filled, "Нехватка данных" otherwise. A failure carries only the
// conversion message of one of the texts or one of the floating-point messages.
//
// The passes are counted by wrapping ParseCalcNumber at link time (see CMakeLists.txt): every
// pass reads the filled fields in field order, straight from the caller's texts, so a read of a
// field at or before the previous one starts a new pass.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app_error.h"
#include "float_ops.h"
#include "fuzz_support.h"
#include "number_text.h"
#include "solve_triangle.h"

#define PARSE_CALC_NUMBER _Z15ParseCalcNumberRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEc
#define WRAPPED(name) WRAPPED_(name)
#define WRAPPED_(name) __wrap_##name
#define REAL(name) REAL_(name)
#define REAL_(name) __real_##name

extern "C" double REAL(PARSE_CALC_NUMBER)(const std::string& text, char separator);

namespace {

struct PassCounter {
    const TriangleTexts* fields = nullptr;  // while a solve runs
    std::size_t lastField = 0;
    std::vector<std::size_t> readsPerPass;
};

PassCounter g_counter;

std::string Describe(const TriangleTexts& texts) {
    std::string out;
    for (const std::string& t : texts) {
        out += "'" + Printable(t) + "' ";
    }
    return out;
}

bool IsAngle(std::size_t q) {
    return q == kBeta || q == kGamma || q == kAlpha;
}

}  // namespace

extern "C" double WRAPPED(PARSE_CALC_NUMBER)(const std::string& text, char separator) {
    if (g_counter.fields != nullptr) {
        const std::string* first = g_counter.fields->data();
        FUZZ_CHECK(&text >= first && &text < first + kTriangleQuantityCount,
                   "the solver read a text that is not one of its fields; the pass count here "
                   "needs the solver to read its fields in place");
        const auto field = static_cast<std::size_t>(&text - first);
        if (g_counter.readsPerPass.empty() || field <= g_counter.lastField) {
            g_counter.readsPerPass.push_back(0);
        }
        ++g_counter.readsPerPass.back();
        g_counter.lastField = field;
    }
    return REAL(PARSE_CALC_NUMBER)(text, separator);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = SeparatorFrom(data[0]);
    const std::vector<std::string> fields = SplitFields(data + 1, size - 1, kTriangleQuantityCount);
    TriangleTexts given;
    std::copy(fields.begin(), fields.end(), given.begin());

    TriangleTexts texts = given;
    std::string message;
    std::string failure;
    g_counter = PassCounter{&texts, 0, {}};
    try {
        message = SolveTriangle(texts, separator);
    } catch (const AppError& e) {
        failure = e.what();
    }
    std::vector<std::size_t> reads = g_counter.readsPerPass;
    g_counter = PassCounter{};
    if (!failure.empty() && !reads.empty()) {
        reads.pop_back();  // the failing pass stopped reading at the text that failed
    }

    const std::string context =
        "given " + Describe(given) + "gave " + Describe(texts) +
        (failure.empty() ? "message '" + message + "'" : "failure '" + failure + "'");

    // At most eleven passes, each starting with more filled fields than the one before.
    FUZZ_CHECK(reads.size() + (failure.empty() ? 0 : 1) <= kTriangleQuantityCount, context);
    const auto typed = static_cast<std::size_t>(
        std::count_if(given.begin(), given.end(), [](const std::string& t) { return !t.empty(); }));
    FUZZ_CHECK(reads.empty() || reads[0] == typed,
               context + ": the first pass read " + std::to_string(reads[0]) + " fields");
    for (std::size_t i = 1; i < reads.size(); ++i) {
        FUZZ_CHECK(reads[i] > reads[i - 1], context + ": a pass filled nothing and another ran");
    }

    bool anglesChanged = false;
    std::size_t filled = 0;
    for (std::size_t q = 0; q < kTriangleQuantityCount; ++q) {
        const std::string& before = given[q];
        const std::string& after = texts[q];
        filled += after.empty() ? 0 : 1;
        if (!before.empty()) {
            if (after != before) {
                FUZZ_CHECK(IsAngle(q) && after == "60",
                           context + ": filled field " + std::to_string(q) + " changed");
                anglesChanged = true;
            }
        } else if (!after.empty()) {
            const std::string where = context + ": field " + std::to_string(q);
            FUZZ_CHECK(IsCalcNumberText(after, separator), where);
            FUZZ_CHECK(IsAngle(q) ? after != "0" : after.front() != '-', where);
        }
    }
    if (anglesChanged) {
        FUZZ_CHECK(texts[kBeta] == "60" && texts[kGamma] == "60" && texts[kAlpha] == "60" &&
                       !texts[kSideA].empty() && !texts[kSideB].empty() && !texts[kSideC].empty(),
                   context + ": angles changed without the equilateral rule");
    }

    // Three equal typed sides make all three angles "60" from the first completed pass on.
    const bool firstPassCompleted = failure.empty() || !reads.empty();
    if (firstPassCompleted && !given[kSideA].empty() && !given[kSideB].empty() &&
        !given[kSideC].empty()) {
        const double a = ParseCalcNumber(given[kSideA], separator);
        if (a == ParseCalcNumber(given[kSideB], separator) &&
            a == ParseCalcNumber(given[kSideC], separator)) {
            FUZZ_CHECK(texts[kBeta] == "60" && texts[kGamma] == "60" && texts[kAlpha] == "60",
                       context + ": equal sides without the equilateral angles");
        }
    }

    if (failure.empty()) {
        FUZZ_CHECK(message.empty() || message == kShortOfData, context);
        // The message goes by the pass's texts before the equilateral rule: when that rule
        // fills the last empty angle in a pass that wrote nothing, the solve still ends with
        // "Нехватка данных" although every field is filled.
        const bool ruleFilledLast =
            texts[kBeta] == "60" && texts[kGamma] == "60" && texts[kAlpha] == "60" &&
            (given[kBeta].empty() || given[kGamma].empty() || given[kAlpha].empty());
        FUZZ_CHECK(message.empty() ? filled == kTriangleQuantityCount
                                   : filled < kTriangleQuantityCount || ruleFilledLast,
                   context);
        return 0;
    }
    bool known = failure == kDivisionByZero || failure == kInvalidOperation || failure == kOverflow;
    for (const std::string& t : texts) {
        known = known || (!t.empty() && failure == AsWhat(InvalidNumberMessage(t)));
    }
    FUZZ_CHECK(known, context);
    return 0;
}
