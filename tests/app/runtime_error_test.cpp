// The start-up failure text.
#include <gtest/gtest.h>

#include "runtime_error.h"

TEST(RuntimeError, ShowsTheLow32BitsOfTheAddressInUpperCaseHex) {
    EXPECT_EQ(RuntimeErrorText(0x40A1B2), "Runtime error 217 at 0040A1B2");
    EXPECT_EQ(RuntimeErrorText(static_cast<std::uintptr_t>(0x7F12ABCDEF09ULL)),
              "Runtime error 217 at ABCDEF09");
}
