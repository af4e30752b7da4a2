#include <gtest/gtest.h>

#include "report_text.h"

TEST(ErrorReportText, AppendsAFullStopAfterCharactersAboveIt) {
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"File access denied", "File access denied."},
        {"I/O error 5", "I/O error 5."},      // '5' is 0x35
        {"Ends in slash/", "Ends in slash/."},  // '/' is 0x2F, just above '.'
        {"Ошибка", "Ошибка."},                  // Cyrillic: its code point decides
        {"Already.", "Already."},
        {"(bracket)", "(bracket)"},
        {"Shout!", "Shout!"},
        {"Trailing ", "Trailing "},
        {"Comma,", "Comma,"},  // ',' is 0x2C
        {"Minus-", "Minus-"},  // '-' is 0x2D
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorReportText(c.message), c.shown) << c.message;
    }
}
