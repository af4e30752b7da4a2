// A save that fails at any of its steps, with the failure put in by the test: the file that was
// there stays byte for byte, the temporary file is gone, the failure is reported with the
// system's message, and the next save goes through.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>

#include "app_error.h"
#include "settings_file.h"
#include "settings_test_fixture.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The system's own codes for a full disk and a refused file.
#ifdef _WIN32
constexpr unsigned long kDiskFull = ERROR_DISK_FULL;
constexpr unsigned long kAccessDenied = ERROR_ACCESS_DENIED;
#else
constexpr unsigned long kDiskFull = ENOSPC;
constexpr unsigned long kAccessDenied = EACCES;
#endif

struct StepFault {
    const char* name;
    SaveStep step;
    unsigned long error;
    const char* message;
};

const StepFault kStepFaults[] = {
    {"write", SaveStep::Write, kDiskFull, "I/O error 28"},
    {"flush", SaveStep::Flush, kDiskFull, "I/O error 28"},
    {"close", SaveStep::Close, kDiskFull, "I/O error 28"},
    {"rename", SaveStep::Rename, kAccessDenied, "File access denied"},
};

const ColourScheme kFirst{{1, 2, 3, 4, 5, 6}};
const ColourScheme kSecond{{7, 8, 9, 10, 11, 12}};

// A whole file compared without printing thousands of filler bytes: line 1 tells which it is.
void ExpectUnchanged(const std::string& now, const std::string& before) {
    EXPECT_TRUE(now == before) << "the file changed; line 1 is now \""
                               << now.substr(0, now.find('\r')) << "\"";
}

std::optional<std::string> FailureOf(SettingsFile& settings, const ColourScheme& scheme) {
    try {
        settings.SaveSettings(scheme);
    } catch (const AppError& e) {
        return e.what();
    }
    return std::nullopt;
}

TEST_F(SettingsFileTest, ASaveFailingAtAnyStepKeepsTheOldFileWhole) {
    for (const StepFault& c : kStepFaults) {
        SCOPED_TRACE(c.name);
        SettingsFile settings(file());
        ASSERT_EQ(FailureOf(settings, kFirst), std::nullopt);
        const std::string before = ReadBytes(file());

        std::set<SaveStep> asked;
        settings.SetSaveFault([&](SaveStep step) {
            asked.insert(step);
            return step == c.step ? c.error : 0UL;
        });
        EXPECT_EQ(FailureOf(settings, kSecond), c.message);
        EXPECT_TRUE(asked.count(c.step)) << "the save never reached the step";
        ExpectUnchanged(ReadBytes(file()), before);
        EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});

        settings.SetSaveFault({});
        ASSERT_EQ(FailureOf(settings, kSecond), std::nullopt);
        ExpectWrittenFile(ReadBytes(file()), "7 8 9 10 11 12");
        EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});
    }
}

// The save that follows a load fails the load as a whole, after the scheme was read.
TEST_F(SettingsFileTest, ALoadWhoseSaveFailsAtTheFlushKeepsTheFileAndTheSchemeItRead) {
    const std::string original = "+7 8 9 10 11 12\r\nold filler\r\n";
    WriteBytes(file(), original);
    SettingsFile settings(file());
    settings.SetSaveFault([](SaveStep step) { return step == SaveStep::Flush ? kDiskFull : 0UL; });
    ColourScheme scheme = kFirst;
    try {
        settings.LoadSettings(scheme);
        ADD_FAILURE() << "no failure";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "I/O error 28");
    }
    EXPECT_EQ(scheme, kSecond);
    ExpectUnchanged(ReadBytes(file()), original);
    EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});
}

}  // namespace
