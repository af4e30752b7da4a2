// Reading, writing and the failures of the settings file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <set>

#include "app_error.h"
#include "settings_file.h"
#include "settings_test_fixture.h"

namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* label;  // the test's name
    const char* name;
    std::string bytes;
    Indices expected;
};

const ReadCase kReadCases[] = {
    {"shipped", "the shipped line", "20 9 17 10 11 12\r\n", {20, 9, 17, 10, 11, 12}},
    {"empty", "an empty file", "", {0, 0, 0, 0, 0, 0}},
    {"signs", "signs and leading zeros", "+20 020 -0 +0009 12 -1", {20, 20, 0, 9, 12, 255}},
    {"low_bits", "low 8 bits", "300 256 -1 -256 2147483647 -2147483648", {44, 0, 255, 0, 255, 0}},
    {"hex", "hexadecimal prefixes", "$14 x9 X11 0xA 0x0b $FFFFFFFF", {20, 9, 17, 10, 11, 255}},
    {"signed_hex", "signed hexadecimal", "-$14 +x9 -0x1 $00000000 0 0", {236, 9, 255, 0, 0, 0}},
    {"blanks",
     "tabs, lines and control bytes",
     "\t20\r\n\n 9\x01\x1F"
     "17\v10\f11\0 12"s,
     {20, 9, 17, 10, 11, 12}},
    {"next_lines",
     "numbers taken from the following lines",
     "20 9\r\n17\r\n\r\n10 11\n12 x",
     {20, 9, 17, 10, 11, 12}},
    {"fewer", "fewer than six numbers before the end", "20 9 17", {20, 9, 17, 0, 0, 0}},
    {"trailing_text",
     "text after the sixth number is ignored",
     "20 9 17 10 11 12 13 red\r\nblue\r\n",
     {20, 9, 17, 10, 11, 12}},
    {"one_line",
     "the next line is not read",
     "20 9 17 10 11 12\r\n20,9,17",
     {20, 9, 17, 10, 11, 12}},
    {"eof_byte", "0x1A ends the file", "20 9\x1A 17 10 11 12", {20, 9, 0, 0, 0, 0}},
    {"eof_in_number",
     "0x1A ends a number",
     "20 9 1\x1A"
     "7 10 11 12",
     {20, 9, 1, 0, 0, 0}},
    {"long_run",
     "a run over 32 bytes goes on as the next number",
     "0000000000000000000000000000002012 9 17 10 11",
     {20, 12, 9, 17, 10, 11}},
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadsSettings : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadsSettings, IntoTheSixSlots) {
    EXPECT_EQ(ParseSettings(GetParam().bytes).index, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, ReadsSettings, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Settings, TextThatIsNoIntegerIsInvalidNumericInput) {
    const char* const cases[] = {
        "20,9,17,10,11,12",      // one number
        "20 9 17\r\nred 11 12",  // the missing numbers come from the next line
        "20 9 17 10 11 12a",     // the sixth number's own text
        "2147483648",
        "-2147483649",  // beyond 32 signed bits
        "$123456789",   // nine hexadecimal digits
        "$",
        "0x",
        "x",
        "+",
        "-",
        "+-1",
        "$G",
        "1e3",
        "1.5",
        "\x80",
    };
    for (const char* bytes : cases) {
        try {
            ParseSettings(bytes);
            ADD_FAILURE() << "read: " << bytes;
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), "Invalid numeric input") << bytes;
        }
    }
}

TEST(Settings, LineOneIsTheSixIndicesSeparatedByBlanks) {
    EXPECT_EQ(FormatSettingsLine(ColourScheme{{20, 9, 17, 10, 11, 12}}), "20 9 17 10 11 12");
    EXPECT_EQ(FormatSettingsLine(ColourScheme{{0, 0, 0, 0, 0, 0}}), "0 0 0 0 0 0");
    EXPECT_EQ(FormatSettingsLine(ColourScheme{{255, 255, 255, 255, 255, 255}}),
              "255 255 255 255 255 255");
}

TEST(Settings, FileErrorsCarryTheFileOperationsMessage) {
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "File not found"},      {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"}, {EACCES, "File access denied"},
        {EISDIR, "File access denied"},  {EROFS, "File access denied"},
        {ENOSPC, "I/O error 28"},        {EIO, "I/O error 5"},
    };
    for (const auto& [error, message] : cases) {
        EXPECT_EQ(FileErrorMessage(error), message) << error;
    }
}

TEST_F(SettingsFileTest, SaveWritesLineOneAndEighteenFillerLines) {
    SettingsFile settings(file());
    settings.SaveSettings(ColourScheme{{20, 9, 17, 10, 11, 12}});
    const std::string first = ReadBytes(file());
    EXPECT_EQ(first.size(), 3852U);
    ExpectWrittenFile(first, "20 9 17 10 11 12");

    settings.SaveSettings(ColourScheme{{20, 9, 17, 10, 11, 12}});
    const std::string second = ReadBytes(file());
    ExpectWrittenFile(second, "20 9 17 10 11 12");
    EXPECT_NE(first, second) << "two saves drew the same filler";
    EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});
}

TEST_F(SettingsFileTest, LoadReadsTheSchemeAndRewritesTheFileNormalised) {
    const std::pair<std::string, std::string> cases[] = {
        {"+20 9 017 300 -1 $0C more\r\nnext line", "20 9 17 44 255 12"},
        {"20 9 17 10 11 12\r\n", "20 9 17 10 11 12"},
        {"", "0 0 0 0 0 0"},
    };
    for (const auto& [content, line1] : cases) {
        SCOPED_TRACE(content);
        WriteBytes(file(), content);
        ColourScheme scheme;
        SettingsFile(file()).LoadSettings(scheme);
        EXPECT_EQ(FormatSettingsLine(scheme), line1);
        ExpectWrittenFile(ReadBytes(file()), line1);
    }
}

// The folder a user starts the program in may have any name: the file is opened by its full
// name, not through a narrow code page that lacks these letters.
TEST_F(SettingsFileTest, AFileInAFolderWithACyrillicNameLoadsAndSaves) {
    const std::filesystem::path here = folder.path() / std::filesystem::path(u8"Калькулятор ä");
    std::filesystem::create_directory(here);
    WriteBytes(here / kSettingsFileName, "20 9 17 10 11 12\r\n");
    ColourScheme scheme;
    SettingsFile(here / kSettingsFileName).LoadSettings(scheme);
    EXPECT_EQ(scheme.index, (Indices{20, 9, 17, 10, 11, 12}));
    ExpectWrittenFile(ReadBytes(here / kSettingsFileName), "20 9 17 10 11 12");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(here), {}), 1);
}

// The save's temporary file fits beside a file whose name is as long as a folder allows (255
// bytes, or on Windows 255 characters): its name is not the target's with more after it.
TEST_F(SettingsFileTest, AFileWithTheLongestNameAFolderAllowsLoadsAndSaves) {
    const std::filesystem::path path = folder / (std::string(251, 'n') + ".dll");
    WriteBytes(path, "20 9 17 10 11 12\r\n");
    ColourScheme scheme;
    SettingsFile(path).LoadSettings(scheme);
    EXPECT_EQ(scheme.index, (Indices{20, 9, 17, 10, 11, 12}));
    ExpectWrittenFile(ReadBytes(path), "20 9 17 10 11 12");
    EXPECT_EQ(folder.names(), std::set<std::string>{path.filename().string()});
}

// A failing load or save names its cause, leaves the scheme and the folder as they were.
struct FailureCase {
    const char* name;
    void (*prepare)(const TempFolder& folder);
    bool save;  // save instead of load
    const char* message;
};

const FailureCase kFailures[] = {
    {"missing file", [](const TempFolder&) {}, false, "File not found"},
    {"a folder of that name",
     [](const TempFolder& f) { std::filesystem::create_directory(f / kSettingsFileName); }, false,
     "File access denied"},
    {"saving over a folder of that name",
     [](const TempFolder& f) { std::filesystem::create_directory(f / kSettingsFileName); }, true,
     "File access denied"},
    {"a number that is no integer",
     [](const TempFolder& f) { WriteBytes(f / kSettingsFileName, "20 9 17\r\nred 11 12\r\n"); },
     false, "Invalid numeric input"},
};

TEST_F(SettingsFileTest, FailuresLeaveTheFolderAsItWas) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        TempFolder here;
        c.prepare(here);
        const std::set<std::string> before = here.names();
        const std::filesystem::path path = here / kSettingsFileName;
        const std::string bytes = std::filesystem::is_regular_file(path) ? ReadBytes(path) : "";
        SettingsFile settings(path);
        ColourScheme scheme{{1, 2, 3, 4, 5, 6}};
        try {
            c.save ? settings.SaveSettings(scheme) : settings.LoadSettings(scheme);
            ADD_FAILURE() << "no failure";
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(scheme.index, (Indices{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(here.names(), before);
        if (std::filesystem::is_regular_file(path)) {
            EXPECT_EQ(ReadBytes(path), bytes);
        }
    }
}

TEST_F(SettingsFileTest, SavingIntoAMissingFolderFails) {
    SettingsFile settings(folder / "gone" / kSettingsFileName);
    EXPECT_THROW(
        {
            try {
                settings.SaveSettings(ColourScheme{});
            } catch (const AppError& e) {
                EXPECT_STREQ(e.what(), "File not found");
                throw;
            }
        },
        AppError);
    EXPECT_TRUE(folder.names().empty());
}

}  // namespace
