// Conversions between the digit texts of the converter: binary, octal, decimal and hexadecimal.
// They work on texts, not on a stored number: binary to octal or hexadecimal by groups of three
// or four digits, octal and hexadecimal to binary digit by digit, binary to decimal by a weighted
// sum, and decimal to hexadecimal as the result of counting up to the number. Hexadecimal digits
// are lower case only, in what is read and in what is written.
//
// Nothing here fails. A character outside a routine's digits (it can only come from pasting) is
// left out of octal and hexadecimal groups, counts with its decimal value (or 0) in the binary
// sum, and ends the reading of a decimal text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion_progress.h"

// How many "0" `digits` starts with. A pasted field can hold tens of thousands of them, and its
// binary form four times as many, so they are compared a block at a time.
std::size_t LeadingZeros(std::string_view digits);

// One digit for a group of three or four binary digits ("101" gives "5", "1010" gives "a" with
// `hex`), or an empty text for any other group; "1000" to "1111" need `hex`.
std::string GroupToDigit(std::string_view group, bool hex);

// One octal digit per started group of three binary digits, counted from the right; leading
// zeros survive as far as they fill whole groups ("0000" gives "00").
std::string BinToOct(std::string_view bin);
// The same with groups of four ("000111" gives "07").
std::string BinToHex(std::string_view bin);

// "0" to "7" as exactly three binary digits; an empty text for anything else.
std::string OctDigitToBits(std::string_view digit);
// Three binary digits per octal digit ("17" gives "001111").
std::string OctToBin(std::string_view oct);

// "0" to "9" and "a" to "f" as exactly four binary digits; an empty text for anything else.
std::string HexDigitToBits(std::string_view digit);
// Four binary digits per hexadecimal digit ("ff" gives "11111111").
std::string HexToBin(std::string_view hex);

// The sum of digit × 2^position over the text, position 0 at the right, where "0" to "9" count
// with their decimal value and any other character as 0. Written exactly, without leading zeros,
// however large the sum ("1010" gives "10", "" gives "0").
std::string BinToDec(std::string_view bin);

// The decimal digits of `value`, without leading zeros ("0" for 0).
std::string ValueToDec(std::uint32_t value);

// "0" to "9", "a" to "f" for 0 to 15 (the value is taken modulo 16).
char HexDigitChar(unsigned value);

// How a decimal source is read: leading blanks are skipped, one "+" or "-" may follow, a "$",
// "x", "X", "0x" or "0X" prefix switches to hexadecimal digits of either case, and reading stops
// at the first character that does not fit. The magnitude is an unsigned 32-bit number; a digit
// that would take it above 4294967295 does not fit either, and sets `overflow`. A "-" gives the
// 32-bit two's complement of the magnitude.
struct DecimalReading {
    std::uint32_t value = 0;
    bool overflow = false;
};
DecimalReading ReadDecimal(std::string_view text);

// Exactly eight hexadecimal digits of the count up to `count`, as an eight-cell hexadecimal
// counter stepped once per unit would show them. Reports progress as that counter does, though
// without taking the steps: one Step for every multiple of 16,777,216 up to `count`, then Reset.
std::string CountToHex(std::uint32_t count, ConversionProgress& progress);

// CountToHex of the value ReadDecimal reads from `text` ("255" gives "000000ff").
std::string DecToHex(std::string_view text, ConversionProgress& progress);
