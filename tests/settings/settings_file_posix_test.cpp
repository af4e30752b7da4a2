// The settings file on POSIX systems: permissions, symbolic links and the limits of a process.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app_error.h"
#include "settings_file.h"
#include "settings_test_fixture.h"

namespace {

TEST_F(SettingsFileTest, SaveKeepsTheFilesPermissions) {
    WriteBytes(file(), "1 2 3 4 5 6\r\n");
    std::filesystem::permissions(file(), std::filesystem::perms(0640));
    SettingsFile(file()).SaveSettings(ColourScheme{});
    EXPECT_EQ(std::filesystem::status(file()).permissions(), std::filesystem::perms(0640));
}

TEST_F(SettingsFileTest, ALinkStaysALinkAndItsTargetIsRewritten) {
    std::filesystem::create_directory(folder / "real");
    WriteBytes(folder / "real" / "kept.dll", "1 2 3 4 5 6\r\n");
    std::filesystem::create_symlink("real/kept.dll", file());
    ColourScheme scheme;
    SettingsFile(file()).LoadSettings(scheme);
    EXPECT_EQ(scheme.index, (Indices{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(std::filesystem::read_symlink(file()), "real/kept.dll");
    ExpectWrittenFile(ReadBytes(folder / "real" / "kept.dll"), "1 2 3 4 5 6");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"real", kSettingsFileName}));
}

// Runs `action` in a child process under a resource limit and prints the failure it raised;
// the limit never reaches the test process.
template <class Action>
void FailUnderLimit(int resource, rlim_t limit, Action action) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the size limit fails instead of killing
    const rlimit low{limit, limit};
    if (::setrlimit(resource, &low) != 0) {
        std::fprintf(stderr, "setrlimit failed");
        std::_Exit(1);
    }
    try {
        action();
        std::fprintf(stderr, "no failure");
    } catch (const AppError& e) {
        std::fprintf(stderr, "[%s]", e.what());
    }
    std::_Exit(0);
}

TEST_F(SettingsFileTest, AWriteThatFailsLeavesTheOldFileIntact) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string old = "+20 9 17 10 11 12\r\nold filler\r\n";
    WriteBytes(file(), old);
    const std::string expected = "\\[I/O error " + std::to_string(EFBIG) + "\\]";
    // The save after the load cannot write: the file is not even normalised.
    EXPECT_EXIT(FailUnderLimit(RLIMIT_FSIZE, 100,
                               [&] {
                                   ColourScheme scheme;
                                   SettingsFile(file()).LoadSettings(scheme);
                               }),
                testing::ExitedWithCode(0), expected);
    EXPECT_EXIT(FailUnderLimit(RLIMIT_FSIZE, 100,
                               [&] { SettingsFile(file()).SaveSettings(ColourScheme{}); }),
                testing::ExitedWithCode(0), expected);
    EXPECT_EQ(ReadBytes(file()), old);
    EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});
}

TEST_F(SettingsFileTest, NoFreeFileDescriptorIsTooManyOpenFiles) {
    GTEST_FLAG_SET(death_test_style, "fast");
    WriteBytes(file(), "20 9 17 10 11 12\r\n");
    EXPECT_EXIT(FailUnderLimit(RLIMIT_NOFILE, 0,
                               [&] {
                                   ColourScheme scheme;
                                   SettingsFile(file()).LoadSettings(scheme);
                               }),
                testing::ExitedWithCode(0), "\\[Too many open files\\]");
    EXPECT_EQ(ReadBytes(file()), "20 9 17 10 11 12\r\n");
}

}  // namespace
