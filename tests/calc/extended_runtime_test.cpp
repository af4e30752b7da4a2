// The extended-precision reading and functions give the Linux build's values on every platform.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iostream>
#include <string>

#include "extended_runtime.h"
#include "number_text.h"

namespace {

// ReadExtended of the whole text.
std::errc Read(const std::string& text, Extended& value) {
    const auto [end, ec] = ReadExtended(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end != text.data() + text.size() ? std::errc::invalid_argument : ec;
}

}  // namespace

// The table holds arguments and glibc's results, bit for bit. glibc's long double functions are
// not always correctly rounded, and Windows computes them in 113 bits and rounds once, so there a
// result may be one unit in the last place off glibc's (measured on 20,000 random arguments of
// each: 2 in a hundred of the sines and cosines, 5 to 8 of the others, never more than one unit;
// MinGW's own functions were up to a hundred units off, and for large sines and cosines up to
// wrong in every digit). Four rows here are such: the arccosine of 0.999999 and 0.9999999999, exp
// of -1 and -0.75.
TEST(ExtendedRuntime, FunctionsGiveTheLinuxValues) {
    struct Case {
        const char* name;
        Extended (*f)(Extended);
        Extended x;
        Extended result;
    } cases[] = {
        // 1, 0.5, -2.5; π and π/6 as doubles (DegToRad of 180 and 30); 1E18 and 2^63 - 1024,
        // where the x87's own reduction goes wrong from the second or third digit; 123456.789,
        // 1E-10, 1E6, 710;
        // π/2 with 64 bits.
        {"sin", ExtendedSin, 0x8p-3L, 0xd.76aa47848677021p-4L},
        {"sin", ExtendedSin, 0x8p-4L, 0xf.57743a2582f7f44p-5L},
        {"sin", ExtendedSin, -0xap-2L, -0x9.935786e7e558405p-4L},
        {"sin", ExtendedSin, 0xc.90fdaa22168cp-2L, 0x8.d313198a2e03707p-56L},
        {"sin", ExtendedSin, 0x8.60a91c16b9b3p-4L, 0x8.000000000000358p-4L},
        {"sin", ExtendedSin, 0xd.e0b6b3a764p+56L, -0xf.e333cc682e96d39p-4L},
        {"sin", ExtendedSin, 0xf.ffffffffffff8p+59L, 0xf.d394cd8bab9e9bap-4L},
        {"sin", ExtendedSin, 0xf.12064fdf3b645a2p+13L, -0xf.fa873055ade657p-4L},
        {"sin", ExtendedSin, 0xd.be6fecebdedd5bfp-37L, 0xd.be6fecebdedd5bfp-37L},
        {"sin", ExtendedSin, 0xf.424p+16L, -0xb.332592b46c33a4dp-5L},
        {"sin", ExtendedSin, 0xb.18p+6L, 0xf.cde8181fb7d792p-18L},
        {"sin", ExtendedSin, 0xc.90fdaa22168c235p-3L, 0x8p-3L},
        {"cos", ExtendedCos, 0x8p-3L, 0x8.a51407da8345c92p-4L},
        {"cos", ExtendedCos, 0x8p-4L, 0xe.0a94032dbea7ceep-4L},
        {"cos", ExtendedCos, -0xap-2L, -0xc.d17bf7c2c5be958p-4L},
        {"cos", ExtendedCos, 0xc.90fdaa22168cp-2L, -0x8p-3L},
        {"cos", ExtendedCos, 0x8.60a91c16b9b3p-4L, 0xd.db3d742c26551afp-4L},
        {"cos", ExtendedCos, 0xd.e0b6b3a764p+56L, 0xf.26d039603acd38cp-7L},
        {"cos", ExtendedCos, 0xf.ffffffffffff8p+59L, -0x9.6657b20ea130f52p-6L},
        {"cos", ExtendedCos, 0xf.12064fdf3b645a2p+13L, 0xd.3a693e1c1eb3737p-8L},
        {"cos", ExtendedCos, 0xd.be6fecebdedd5bfp-37L, 0x8p-3L},
        {"cos", ExtendedCos, 0xf.424p+16L, 0xe.fcefcc836996357p-4L},
        {"cos", ExtendedCos, 0xb.18p+6L, 0xf.ffffff831c97cfbp-4L},
        {"cos", ExtendedCos, 0xc.90fdaa22168c235p-3L, -0xe.ce675d1fc8f8cbbp-69L},
        // 0.5, -0.3, 0.999999, 1E-5, 1, -1, 0.9999999999 and a value just below 1 as doubles,
        // where MinGW's arccosine was a hundred units in the last place off.
        {"asin", ExtendedArcSin, 0x8p-4L, 0x8.60a91c16b9b2c23p-4L},
        {"asin", ExtendedArcSin, -0x9.9999999999998p-5L, -0x9.c00acf0a7b7f40bp-5L},
        {"asin", ExtendedArcSin, 0xf.fffef39085f48p-4L, 0xc.8e18359609d6409p-3L},
        {"asin", ExtendedArcSin, 0xa.7c5ac471b4788p-20L, 0xa.7c5ac472749fd15p-20L},
        {"asin", ExtendedArcSin, 0x8p-3L, 0xc.90fdaa22168c235p-3L},
        {"asin", ExtendedArcSin, -0x8p-3L, -0xc.90fdaa22168c235p-3L},
        {"asin", ExtendedArcSin, 0xf.fffffff920c8099p-4L, 0xc.90f640020214721p-3L},
        {"asin", ExtendedArcSin, 0xf.fe56f9c00b9371ep-4L, 0xc.56ad7ea6c801f64p-3L},
        {"acos", ExtendedArcCos, 0x8p-4L, 0x8.60a91c16b9b2c23p-3L},
        {"acos", ExtendedArcCos, -0x9.9999999999998p-5L, 0xf.01005de4b56bf37p-3L},
        {"acos", ExtendedArcCos, 0xf.fffef39085f48p-4L, 0xb.95d23032d78adbbp-13L},
        {"acos", ExtendedArcCos, 0xa.7c5ac471b4788p-20L, 0xc.90f86bf4b452e9p-3L},
        {"acos", ExtendedArcCos, 0x8p-3L, 0},
        {"acos", ExtendedArcCos, -0x8p-3L, 0xc.90fdaa22168c235p-2L},
        {"acos", ExtendedArcCos, 0xf.fffffff920c8099p-4L, 0xe.d44028ef6271f74p-20L},
        {"acos", ExtendedArcCos, 0xf.fe56f9c00b9371ep-4L, 0xe.940aded3a28b44dp-9L},
        // 1, -1, 0.5, 2.5, 100, 11356 (near the top of the range), -11000 (subnormal), 1E-10,
        // -0.75, 700.25.
        {"exp", ExtendedExp, 0x8p-3L, 0xa.df85458a2bb4a9bp-2L},
        {"exp", ExtendedExp, -0x8p-3L, 0xb.c5ab1b16779be36p-5L},
        {"exp", ExtendedExp, 0x8p-4L, 0xd.3094c70f034de4cp-3L},
        {"exp", ExtendedExp, 0xap-2L, 0xc.2eb7ec98f05d8eap+0L},
        {"exp", ExtendedExp, 0xc.8p+3L, 0x9.a4a54d8b8dfa566p+141L},
        {"exp", ExtendedExp, 0xb.17p+10L, 0x9.7ae01b5ed4a38fcp+16380L},
        {"exp", ExtendedExp, -0xa.bep+10L, 0xa.3a8bc537a427c0fp-15873L},
        {"exp", ExtendedExp, 0xd.be6fecebdedd5bfp-37L, 0x8.000000036f9bfb4p-3L},
        {"exp", ExtendedExp, -0xcp-4L, 0xf.1da075f7e6bf298p-5L},
        {"exp", ExtendedExp, 0xa.f1p+6L, 0x9.7ec7265fd209a59p+1007L},
    };
    for (const Case& c : cases) {
        const Extended result = c.f(c.x);
        EXPECT_TRUE(result == c.result || std::nextafter(result, c.result) == c.result)
            << c.name << "(" << std::hexfloat << c.x << ") = " << result << ", on Linux "
            << c.result;
    }
}

// The x87 computes with the 64-bit mantissa, as it starts on Linux (a C runtime may start it in
// 53-bit precision, which would round every extended step to double); so does the software type.
// The operands are read at run time, so that the compiler works out nothing.
TEST(ExtendedRuntime, ArithmeticKeepsTheSixtyFourBitMantissa) {
    volatile long double runTimeOne = 1;
    volatile long double runTimeThree = 3;
    const Extended one = runTimeOne;
    const Extended third = runTimeThree;
    EXPECT_EQ(one + 0x1p-63L, 0x8.000000000000001p-3L);
    EXPECT_EQ(one / third, 0xa.aaaaaaaaaaaaaabp-5L);
}

// The full reading covers the whole extended range and rounds once, to extended; a C locale with
// a decimal comma (set by some library, say) changes none of it, nor the number texts.
TEST(ExtendedRuntime, ReadsTheExtendedRangeWhateverTheCLocale) {
    const auto check = [](const char* locale) {
        SCOPED_TRACE(locale);
        Extended value = 0;
        EXPECT_EQ(Read("0.1e401", value), std::errc());
        EXPECT_EQ(value, 1E400L);
        EXPECT_EQ(Read("118973149535723176502e4912", value), std::errc());
        EXPECT_EQ(value, 0xf.fffffffffffffffp+16380L);  // the largest
        EXPECT_EQ(Read("0.12e4933", value), std::errc::result_out_of_range);
        // Just above the midpoint between two extended values: rounded once, up.
        EXPECT_EQ(
            Read("1.00000000000000000005421010862427522170037264004349708557128906251e0", value),
            std::errc());
        EXPECT_EQ(value, 1 + 0x1p-63L);
        EXPECT_EQ(FormatCalcNumber(1.0L / 3, ','), "0,3333");
        EXPECT_EQ(ParseCalcNumber("0,5000000000000000000000001", ','), 0.5);
    };
    check("C");
    for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "Russian_Russia.1251"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            check(name);
            std::setlocale(LC_ALL, "C");
            return;
        }
    }
    std::cout << "[  NOTE    ] no C locale with a decimal comma here\n";
}
