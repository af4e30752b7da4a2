// ParseCalcNumber against the reading it replaced, which handed every digit of a text to the
// full decimal reading, on long texts: random digits, long runs of zeros and nines, and numbers
// written out exactly at the points where the rounding to extended and then to double changes,
// each also a little above and below, with the change far beyond the digits that the new reading
// keeps. Both must give the same double, bit for bit, or the same message.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app_error.h"
#include "extended_runtime.h"
#include "float_ops.h"
#include "number_text.h"

namespace {

// The reading as it stood before long digit strings were shortened, kept word for word.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The extended value of "digits.digits" × 10^exponent when it has at most 19 significant digits
// and the power of ten left after the point is moved is at most 10^27. Both are then exact in
// extended precision, so the one multiplication or division rounds exactly as the full reading
// does, in a fraction of its time. Otherwise nothing.
std::optional<Extended> ReadShortNumber(const std::string& mantissa, long exponent) {
    std::uint64_t digits = 0;
    int count = 0;
    bool afterPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) {
            --exponent;
        }
        if (count == 0 && c == '0') {
            continue;  // a leading zero
        }
        if (++count > 19) {
            return std::nullopt;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (exponent < -27 || exponent > 27) {
        return std::nullopt;
    }
    Extended power = 1;
    for (long i = 0; i < std::labs(exponent); ++i) {
        power *= 10;
    }
    const auto value = static_cast<Extended>(digits);
    return exponent < 0 ? value / power : value * power;
}

double ReferenceParseCalcNumber(const std::string& text, char separator) {
    const auto invalid = [&text]() { return AppError(InvalidNumberMessage(text)); };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The mantissa digits in the form from_chars reads: "digits.digits".
    std::string mantissa;
    bool any = false;
    while (i < n && IsDigit(text[i])) {
        mantissa += text[i++];
        any = true;
    }
    if (i < n && text[i] == separator) {
        ++i;
        any = true;
        mantissa += '.';
        while (i < n && IsDigit(text[i])) {
            mantissa += text[i++];
        }
    }
    if (!any) {
        throw invalid();
    }
    long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        throw invalid();
    }

    if (const std::optional<Extended> exact = ReadShortNumber(mantissa, exponent)) {
        return StoreDouble(negative ? -*exact : *exact);
    }
    // "," alone and "5," are numbers: give from_chars a digit on each side of the point.
    if (mantissa.empty() || mantissa.front() == '.') {
        mantissa.insert(mantissa.begin(), '0');
    }
    if (mantissa.back() == '.') {
        mantissa += '0';
    }
    const std::string scientific = mantissa + "e" + std::to_string(exponent);
    Extended value = 0;
    // The runtime's reading of extended texts, as the program's own (std::from_chars but in the
    // Windows build).
    const auto [end, ec] =
        ReadExtended(scientific.data(), scientific.data() + scientific.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to represent becomes zero; beyond the extended range is no number at all.
        // Which of the two it is follows from where the first non-zero digit stands.
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t first = mantissa.find_first_of("123456789");
        const long magnitude =
            (first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point)) +
            exponent;
        if (magnitude > 0) {
            throw invalid();
        }
        value = 0;
    } else if (ec != std::errc() || end != scientific.data() + scientific.size()) {
        throw invalid();
    }
    return StoreDouble(negative ? -value : value);
}

// A whole number in base 10^9, least significant limb first, for writing binary fractions out
// exactly.
class Decimal {
public:
    explicit Decimal(std::uint64_t value) {
        do {
            m_limbs.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void Add(std::uint32_t term) {
        std::uint64_t carry = term;
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == m_limbs.size()) {
                m_limbs.push_back(0);
            }
            const std::uint64_t v = m_limbs[i] + carry;
            m_limbs[i] = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v % kBase);
            carry = v / kBase;
        }
        while (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    std::string Digits() const {
        std::string text = std::to_string(m_limbs.back());
        char buf[16];
        for (std::size_t i = m_limbs.size() - 1; i-- > 0;) {
            std::snprintf(buf, sizeof buf, "%09u", m_limbs[i]);
            text += buf;
        }
        return text;
    }

private:
    static constexpr std::uint32_t kBase = 1000000000;
    std::vector<std::uint32_t> m_limbs;
};

// The exact value of mantissa × 2^exponent as its decimal digits and the power of ten they are
// to be multiplied by.
struct ExactDecimal {
    std::string digits;
    long exponent;
};

// A mantissa of up to 65 bits: high × 2^shift + low.
struct Mantissa {
    std::uint64_t high;
    unsigned shift = 0;
    std::uint32_t low = 0;
};

ExactDecimal Exact(Mantissa mantissa, long exponent) {
    Decimal d(mantissa.high);
    d.MultiplyBy(std::uint32_t{1} << mantissa.shift);
    d.Add(mantissa.low);
    long left = std::labs(exponent);
    const std::uint32_t factor = exponent < 0 ? 5 : 2;
    const std::uint32_t chunk = exponent < 0 ? 1220703125u : 1u << 30;  // 5^13, 2^30
    const long chunkPower = exponent < 0 ? 13 : 30;
    for (; left >= chunkPower; left -= chunkPower) {
        d.MultiplyBy(chunk);
    }
    for (; left > 0; --left) {
        d.MultiplyBy(factor);
    }
    return {d.Digits(), exponent < 0 ? exponent : 0};
}

// One of the ways a pasted text can write digits × 10^exponent: the digits with the separator
// where the exponent puts it, or plain digits and an exponent, with leading zeros, trailing
// zeros and blanks added.
std::string Write(std::string digits, long exponent, bool negative, std::mt19937_64& random,
                  char separator = ',') {
    std::string text;
    if (random() % 4 == 0) {
        text += "  ";
    }
    if (negative) {
        text += '-';
    } else if (random() % 4 == 0) {
        text += '+';
    }
    text.append(random() % 3 == 0 ? random() % 2000 : 0, '0');
    const long places = -exponent;  // digits after the separator
    // An exponent of more than four digits cannot be written: the separator then goes in.
    if (places > 0 && (places > 4999 || (static_cast<std::size_t>(places) < digits.size() + 400 &&
                                         random() % 2 == 0))) {
        if (static_cast<std::size_t>(places) >= digits.size()) {
            digits.insert(0, static_cast<std::size_t>(places) - digits.size() + 1, '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(places), 1, separator);
        text += digits;
        if (random() % 2 == 0) {
            text.append(random() % 3000, '0');
        }
    } else {
        text += digits;
        if (random() % 2 == 0) {
            text += separator;
            text.append(random() % 3000, '0');
        }
        if (exponent != 0) {
            text += 'E';
            text += std::to_string(exponent);
        }
    }
    if (random() % 4 == 0) {
        text += ' ';
    }
    return text.size() <= 32767 ? text : text.substr(0, 32767);
}

// A number written out exactly, then just above it (a 1 after a run of zeros) and just below it
// (the last digit one lower, then a run of nines), the difference up to 30000 digits further on.
std::vector<ExactDecimal> AroundExact(const ExactDecimal& exact, std::mt19937_64& random) {
    const std::size_t far = random() % 3 == 0 ? 30000 : random() % 2000;
    const long exponent = exact.exponent - static_cast<long>(far) - 1;
    std::string above = exact.digits;
    above.append(far, '0');
    above += '1';
    std::string below = exact.digits;
    std::size_t k = below.size();
    while (below[k - 1] == '0') {
        below[--k] = '9';
    }
    --below[k - 1];
    below.append(far + 1, '9');
    return {exact, {above, exponent}, {below, exponent}};
}

std::string Outcome(double (*parse)(const std::string&, char), const std::string& text,
                    char separator) {
    try {
        const double value = parse(text, separator);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return "value " + std::to_string(bits);
    } catch (const AppError& e) {
        return std::string("failure ") + e.what();
    }
}

// Runs both readings on every text; reports the first few disagreements with a text's shape.
void ExpectSameReadings(const std::vector<std::string>& texts, char separator = ',') {
    int failures = 0;
    for (const std::string& text : texts) {
        const std::string expected = Outcome(ReferenceParseCalcNumber, text, separator);
        const std::string actual = Outcome(ParseCalcNumber, text, separator);
        if (expected != actual && ++failures <= 5) {
            ADD_FAILURE() << "text of " << text.size() << " characters beginning "
                          << text.substr(0, 60) << " ... ending "
                          << text.substr(text.size() > 60 ? text.size() - 60 : 0) << ": was "
                          << expected.substr(0, 200) << ", now " << actual.substr(0, 200);
        }
    }
    EXPECT_EQ(failures, 0) << "of " << texts.size() << " texts";
}

// Midpoints between neighbouring extended values, (2m + 1) × 2^(q - 1), and the neighbours,
// around the places where the outcome turns: a double's own midpoints, half the smallest double,
// the largest double, the end of the extended range.
std::vector<std::string> TextsAroundTurningPoints(std::mt19937_64& random, int count, long lowest,
                                                  long highest) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        const long q =
            lowest + static_cast<long>(random() % static_cast<std::uint64_t>(highest - lowest + 1));
        // A 64-bit mantissa m, often a double's midpoint (the lowest ten bits 1000000000) or
        // next to it, so that the extended rounding can land on a tie of the double rounding.
        std::uint64_t m = random() | (std::uint64_t{1} << 63);
        switch (random() % 4) {
            case 0:
                m = (m & ~std::uint64_t{0x7ff}) | 0x400;
                break;
            case 1:
                m = ((m & ~std::uint64_t{0x7ff}) | 0x400) + (random() % 2 == 0 ? 1 : -1);
                break;
            case 2:
                m |= 0x7ff;
                break;
            default:
                break;
        }
        const bool midpoint = random() % 2 == 0;
        const ExactDecimal exact = midpoint ? Exact({m, 1, 1}, q - 1) : Exact({m}, q);
        for (const ExactDecimal& text : AroundExact(exact, random)) {
            texts.push_back(Write(text.digits, text.exponent, random() % 2 == 0, random));
        }
    }
    return texts;
}

TEST(LongNumberText, RandomDigitsReadAsBefore) {
    std::mt19937_64 random(15);
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i) {
        std::string digits;
        const std::size_t length = 1 + random() % (i % 4 == 0 ? 32000 : 1200);
        for (std::size_t k = 0; k < length; ++k) {
            digits += static_cast<char>('0' + random() % 10);
        }
        const long exponent =
            static_cast<long>(random() % 700) - 350 - (i % 3 == 0 ? static_cast<long>(length) : 0);
        texts.push_back(Write(digits, exponent, random() % 2 == 0, random));
    }
    ExpectSameReadings(texts);
}

TEST(LongNumberText, RunsOfZerosAndNinesReadAsBefore) {
    std::mt19937_64 random(1575);
    std::vector<std::string> texts;
    for (const char* head : {"", "1", "5", "9", "17976931348623157", "4940656458412465",
                             "2470328229206232720", "11897314953572317650"}) {
        for (char run : {'0', '9'}) {
            for (std::size_t length : {17, 800, 816, 817, 819, 820, 821, 4933, 4934, 32000}) {
                for (const char* end : {"", "1", "9"}) {
                    std::string digits = head;
                    digits.append(length, run);
                    digits += end;
                    if (digits.empty()) {
                        digits = "0";
                    }
                    for (long exponent : {0L, -324L, 308L, 4932L}) {
                        const long e = exponent - static_cast<long>(std::string(head).size());
                        texts.push_back(Write(digits, e, false, random));
                        texts.push_back(Write(digits, e - static_cast<long>(length), true, random));
                    }
                }
            }
        }
    }
    // A last non-zero digit at each place of the final zeros, which are looked at in blocks.
    for (std::size_t place = 0; place < 70; ++place) {
        std::string zeros(100, '0');
        zeros[zeros.size() - 1 - place] = static_cast<char>('1' + place % 9);
        texts.push_back("7," + zeros);
        texts.push_back(zeros + "E-400");
    }
    // Every text at the longest a field takes: zeros alone, a separator among them, a last 1.
    texts.push_back(std::string(32767, '0'));
    texts.push_back("," + std::string(32766, '0'));
    texts.push_back(std::string(32766, '0') + "1");
    texts.push_back("," + std::string(32765, '0') + "1");
    texts.push_back("-" + std::string(32766, '9'));
    texts.push_back("9," + std::string(32765, '9'));
    ExpectSameReadings(texts);
}

TEST(LongNumberText, ExactTurningPointsReadAsBefore) {
    std::mt19937_64 random(324);
    // q is the exponent of the unit in the last place of the 64-bit mantissa: 2^q × 2^63 is the
    // lowest value of its binary decade.
    std::vector<std::string> texts;
    for (const std::vector<std::string>& part : {
             TextsAroundTurningPoints(random, 120, -1140, -1130),  // half the smallest double
             TextsAroundTurningPoints(random, 80, -1138, -1086),   // the subnormal doubles
             TextsAroundTurningPoints(random, 150, -1086, 960),    // normal doubles
             TextsAroundTurningPoints(random, 40, 960, 962),       // up to the largest double
             TextsAroundTurningPoints(random, 20, 16318, 16320),   // the end of extended
         }) {
        texts.insert(texts.end(), part.begin(), part.end());
    }
    ExpectSameReadings(texts);
}

TEST(LongNumberText, EdgesOfTheRangesReadAsBefore) {
    std::mt19937_64 random(4933);
    std::vector<std::string> texts;
    std::vector<std::string> withPoint;
    const auto around = [&](Mantissa mantissa, long exponent) {
        for (const ExactDecimal& text : AroundExact(Exact(mantissa, exponent), random)) {
            texts.push_back(Write(text.digits, text.exponent, false, random));
            withPoint.push_back(Write(text.digits, text.exponent, true, random, '.'));
        }
    };
    const std::uint64_t ones = ~std::uint64_t{0};
    for (int i = 0; i < 4; ++i) {
        around({ones, 1, 1}, 16319);  // 2^65 - 1: where "Floating point overflow" turns invalid
        around({ones}, 16320);        // the largest extended value
        around({(std::uint64_t{1} << 54) - 1, 10}, 1024 - 64);  // the largest double and a half
        around({std::uint64_t{1} << 63, 1, 1}, -1139);  // just above half the smallest double
        around({1}, -1075);                             // half the smallest double
        around({1}, -1074);                             // the smallest double
        around({1}, -16445);                            // the smallest extended value
        around({3}, -16446);
    }
    ExpectSameReadings(texts);
    ExpectSameReadings(withPoint, '.');
}

// Every byte that is not a digit, NUL included, at each place of the first 17 and of a block of
// trailing zeros.
TEST(LongNumberText, EveryOtherByteEndsTheDigits) {
    std::vector<std::string> texts;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (c >= '0' && c <= '9') {
            continue;
        }
        for (std::size_t place = 0; place < 17; ++place) {
            std::string digits = "1234567890123456789012345";
            digits[place] = c;
            texts.push_back(digits);
            texts.push_back("0,00000000000000000" + digits);
            std::string zeros(40, '0');
            zeros[place] = c;
            texts.push_back("1," + std::string(80, '0') + zeros);
            texts.push_back("1" + zeros + "1");
            texts.push_back("1," + zeros);
        }
    }
    ExpectSameReadings(texts);
}

TEST(LongNumberText, InvalidTextsKeepTheirMessage) {
    std::vector<std::string> texts = {
        std::string(32766, '1') + "x",        std::string(32000, '5') + ",5,5",
        "1E" + std::string(32765, '9'),       std::string(40000, ' '),
        "-" + std::string(32766, ','),        std::string(20000, '7') + "E4999",
        "9" + std::string(5000, '0') + "E-1",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(Outcome(ParseCalcNumber, text, ','), Outcome(ReferenceParseCalcNumber, text, ','))
            << text.substr(0, 40);
    }
    EXPECT_EQ(Outcome(ParseCalcNumber, texts[0], ','), "failure " + InvalidNumberMessage(texts[0]));
}

}  // namespace
