// The settings file on Windows: its error codes' messages and the file attributes.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <utility>

#include "app_error.h"
#include "settings_file.h"
#include "settings_test_fixture.h"
#include "windows_file_error.h"

namespace {

// The codes that have a POSIX counterpart give its message; the rest give their own number.
TEST(Settings, WindowsErrorsCarryTheLinuxMessages) {
    const std::pair<unsigned long, const char*> cases[] = {
        {ERROR_FILE_NOT_FOUND, "File not found"},
        {ERROR_PATH_NOT_FOUND, "File not found"},
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {ERROR_ACCESS_DENIED, "File access denied"},
        {ERROR_WRITE_PROTECT, "File access denied"},
        {ERROR_DISK_FULL, "I/O error 28"},
        {ERROR_HANDLE_DISK_FULL, "I/O error 28"},
        {ERROR_SHARING_VIOLATION, "I/O error 32"},  // held open by another program
        {ERROR_LOCK_VIOLATION, "I/O error 33"},
        {ERROR_INVALID_FUNCTION, "I/O error 1"},  // 1 is EPERM's number, not its message
    };
    for (const auto& [code, message] : cases) {
        EXPECT_EQ(WindowsFileErrorMessage(code), message) << code;
    }
}

DWORD Attributes(const std::filesystem::path& file) {
    return ::GetFileAttributesW(file.c_str());
}

TEST_F(SettingsFileTest, AReadOnlyFileIsRefusedAndAHiddenOneStaysHidden) {
    const std::string old = "1 2 3 4 5 6\r\n";
    WriteBytes(file(), old);
    ASSERT_TRUE(::SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        SettingsFile(file()).SaveSettings(ColourScheme{});
        ADD_FAILURE() << "no failure";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
    EXPECT_EQ(ReadBytes(file()), old);
    EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});

    ASSERT_TRUE(::SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_HIDDEN));
    SettingsFile(file()).SaveSettings(ColourScheme{{1, 2, 3, 4, 5, 6}});
    ExpectWrittenFile(ReadBytes(file()), "1 2 3 4 5 6");
    EXPECT_NE(Attributes(file()) & FILE_ATTRIBUTE_HIDDEN, 0U);
}

}  // namespace
