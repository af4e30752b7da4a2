// Windows error codes give the messages the same failures give on Linux; the rest give their
// own number.
#include <gtest/gtest.h>

#include <windows.h>

#include <utility>

#include "windows_file_error.h"

namespace {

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

}  // namespace
