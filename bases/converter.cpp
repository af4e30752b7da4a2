#include "converter.h"

#include "app_error.h"
#include "base_conversion.h"

namespace {

// The number of digits of 4294967295 in each base.
constexpr std::array<std::size_t, 4> kDigitsOfMax{32, 11, 10, 8};

// 0 to 1, 0 to 7, 0 to 9, 0 to 15.
constexpr std::array<unsigned, 4> kHighestDigit{1, 7, 9, 15};

}  // namespace

std::string ReadField(NumberBase field, const std::string& text) {
    if (field == nbDec) {
        return text.substr(0, kDigitsOfMax[nbDec]);
    }
    const std::size_t zeros = LeadingZeros(text);
    std::size_t width = kDigitsOfMax[field];
    if (field == nbOct && zeros < text.size() && (text[zeros] < '1' || text[zeros] > '3')) {
        width -= 1;
    }
    return text.substr(0, zeros + width);
}

ConverterFields ConvertFields(const ConverterFields& fields, NumberBase source,
                              ConversionProgress& progress) {
    ConverterFields out;
    for (NumberBase base : kNumberBases) {
        out[base] = ReadField(base, fields[base]);
    }
    if (out[source].empty()) {
        return out;
    }
    std::string& bin = out[nbBin];
    std::string& oct = out[nbOct];
    std::string& dec = out[nbDec];
    std::string& hex = out[nbHex];
    switch (source) {
        case nbBin:
            dec = BinToDec(bin);
            oct = BinToOct(bin);
            hex = BinToHex(bin);
            break;
        case nbOct:
            bin = OctToBin(oct);
            dec = BinToDec(bin);
            hex = BinToHex(bin);
            break;
        case nbDec:
            if (ReadDecimal(dec).overflow) {
                throw AppError(DecimalOutOfRangeMessage(dec));
            }
            hex = DecToHex(dec, progress);
            bin = HexToBin(hex);
            oct = BinToOct(bin);
            break;
        case nbHex:
            bin = HexToBin(hex);
            dec = BinToDec(bin);
            oct = BinToOct(bin);
            break;
    }
    return out;
}

std::string DecimalOutOfRangeMessage(const std::string& text) {
    return "'" + text + "' is outside the range 0 to 4294967295";
}

bool DigitEnabled(NumberBase base, unsigned digit) {
    return digit <= kHighestDigit[base];
}

std::optional<NumberBase> KeypadTarget(NumberBase base, unsigned digit) {
    if (digit >= 10) {
        return nbHex;  // "a" to "f" are enabled for the hexadecimal field alone
    }
    if (digit >= 8 && base != nbDec && base != nbHex) {
        return std::nullopt;
    }
    if (digit >= 2 && base == nbBin) {
        return std::nullopt;
    }
    return base;
}

bool FieldAcceptsKey(NumberBase field, char key) {
    if (key == kBackspace) {
        return true;
    }
    if (key >= '0' && key <= '9') {
        return static_cast<unsigned>(key - '0') <= kHighestDigit[field];
    }
    return field == nbHex && key >= 'a' && key <= 'f';
}

char BaseLetter(NumberBase base) {
    static constexpr std::array<char, 4> kLetters{'B', 'O', 'D', 'H'};
    return kLetters[base];
}
