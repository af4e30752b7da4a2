// The settings file on POSIX systems: permissions, symbolic links and the limits of a process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The target's name here is as long as the folder allows, in Cyrillic (255 bytes): the save's
// temporary file still fits beside it.
TEST_F(SettingsFileTest, ALinkStaysALinkAndItsTargetIsRewritten) {
    std::string name;
    for (int i = 0; i < 125; ++i) {
        name += "ц";
    }
    name += "a.dll";
    ASSERT_EQ(name.size(), 255U);
    const std::filesystem::path target = std::filesystem::path("real") / name;
    std::filesystem::create_directory(folder / "real");
    WriteBytes(folder / target, "1 2 3 4 5 6\r\n");
    std::filesystem::create_symlink(target, file());
    ColourScheme scheme;
    SettingsFile(file()).LoadSettings(scheme);
    EXPECT_EQ(scheme.index, (Indices{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(std::filesystem::read_symlink(file()), target);
    ExpectWrittenFile(ReadBytes(folder / target), "1 2 3 4 5 6");
    EXPECT_EQ(folder.names(), (std::set<std::string>{"real", kSettingsFileName}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "real"), {}), 1);
}

// Only a regular file is a settings file. Whatever else a folder can hold under that name is
// refused at once with "File access denied", never opened, read from or written to, and stays
// what it was. Each load or save runs in a child process that an alarm ends after 5 s, so a reader
// that waits on a FIFO or reads a device without end fails the test instead of hanging it.
struct NotAFileCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    bool save;  // save instead of load
};

void MakeFifo(const std::filesystem::path& file) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << std::strerror(errno);
}

void MakeSocket(const std::filesystem::path& file) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.native().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, file.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ::close(fd);  // the socket's name stays in the folder
}

// The kind of what a link leads to is that of its target, not of the link: a socket is refused
// as a socket, not opened as a file and refused by the system with its own error.
void MakeLinkToSocket(const std::filesystem::path& file) {
    MakeSocket(file.parent_path() / "socket");
    std::filesystem::create_symlink("socket", file);
}

// A disk as the settings file: the first loop device, which has nothing behind it here. Opened,
// it reads as empty (or fails to open where there is no loop driver); a disk the user could read
// would be read to its end.
void MakeBlockDevice(const std::filesystem::path& file) {
    ASSERT_EQ(::mknod(file.c_str(), S_IFBLK | 0600, ::makedev(7, 0)), 0) << std::strerror(errno);
}

const NotAFileCase kNotFiles[] = {
    {"a FIFO with no writer", MakeFifo, false},
    {"a link to /dev/zero",
     [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
     false},
    {"a link to /dev/full",
     [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/full", f); },
     false},
    {"a socket", MakeSocket, false},
    {"a link to a socket", MakeLinkToSocket, false},
    {"a block device", MakeBlockDevice, false},
    {"saving over a FIFO", MakeFifo, true},
    {"saving over a block device", MakeBlockDevice, true},
};

// The names in a folder that were opened since `watch`, an inotify descriptor, was set on it.
std::set<std::string> OpenedNames(int watch) {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) {
                names.insert(event->name);
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    return names;
}

// What the name is: its kind and, for a link, where it points.
std::string Describe(const std::filesystem::path& file) {
    using std::filesystem::file_type;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file);
    std::string kind;
    switch (status.type()) {
        case file_type::regular:
            kind = "a file";
            break;
        case file_type::fifo:
            kind = "a FIFO";
            break;
        case file_type::socket:
            kind = "a socket";
            break;
        case file_type::block:
            kind = "a block device";
            break;
        case file_type::symlink:
            kind = "a link";
            break;
        default:
            kind = "something else";
            break;
    }
    if (std::filesystem::is_symlink(status)) {
        kind += " -> " + std::filesystem::read_symlink(file).string();
    }
    return kind;
}

TEST_F(SettingsFileTest, OnlyARegularFileIsASettingsFile) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const NotAFileCase& c : kNotFiles) {
        SCOPED_TRACE(c.name);
        TempFolder here;
        const std::filesystem::path path = here / kSettingsFileName;
        c.make(path);
        const std::string before = Describe(path);
        const std::set<std::string> names = here.names();
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0) << std::strerror(errno);
        ASSERT_GE(::inotify_add_watch(watch, here.path().c_str(), IN_OPEN), 0)
            << std::strerror(errno);
        const auto attempt = [&] {
            ::alarm(5);
            ColourScheme scheme{{1, 2, 3, 4, 5, 6}};
            SettingsFile settings(path);
            try {
                c.save ? settings.SaveSettings(scheme) : settings.LoadSettings(scheme);
                std::fprintf(stderr, "no failure");
            } catch (const AppError& e) {
                std::fprintf(stderr, "[%s] %s", e.what(), FormatSettingsLine(scheme).c_str());
            }
            std::_Exit(0);
        };
        EXPECT_EXIT(attempt(), testing::ExitedWithCode(0),
                    "^\\[File access denied\\] 1 2 3 4 5 6$");
        EXPECT_EQ(OpenedNames(watch), std::set<std::string>{}) << "opened";
        ::close(watch);
        EXPECT_EQ(Describe(path), before);
        EXPECT_EQ(here.names(), names);
    }
}

// A sparse file is read by its data, the holes jumped over: the scheme is the one its bytes give
// (a hole reads as zeros, which end a number and are skipped like blanks), and the file is then
// rewritten as any other. Holes of 1 MiB here; bench/settings_bench.cpp times one of a terabyte.
struct SparseCase {
    const char* name;
    std::vector<std::pair<off_t, std::string>> pieces;  // data at offsets, holes between
    off_t size;
    Indices expected;
};

constexpr off_t kHole = off_t{1} << 20;
constexpr off_t kBlockEnd = off_t{1} << 16;

const SparseCase kSparseFiles[] = {
    {"data after a hole", {{0, "20 9"}, {kHole, " 17 10 11 12\r\n"}}, 0, {20, 9, 17, 10, 11, 12}},
    // The data before the hole ends where a block of the file system does (64 KiB is a
    // multiple of any block size), so the only zeros between "1" and "7" are the hole's.
    {"a hole inside a number ends it",
     {{kBlockEnd - 6, "20 9 1"}, {kHole, "7 10 11 12"}},
     0,
     {20, 9, 1, 7, 10, 11}},
    {"a hole first", {{kHole, "20 9 17 10 11 12"}}, 0, {20, 9, 17, 10, 11, 12}},
    {"holes between every number",
     {{0, "20"}, {kHole, "9"}, {3 * kHole, "17"}, {5 * kHole, "10 11 12"}},
     0,
     {20, 9, 17, 10, 11, 12}},
    {"a hole up to the end", {{0, "20 9 17"}}, 4 * kHole, {20, 9, 17, 0, 0, 0}},
};

TEST_F(SettingsFileTest, ASparseFileReadsAsItsBytes) {
    for (const SparseCase& c : kSparseFiles) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        {
            const int fd = ::open(file().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0) << std::strerror(errno);
            for (const auto& [offset, data] : c.pieces) {
                ASSERT_EQ(::pwrite(fd, data.data(), data.size(), offset),
                          static_cast<ssize_t>(data.size()));
                bytes.resize(static_cast<std::size_t>(offset));
                bytes += data;
            }
            if (c.size > static_cast<off_t>(bytes.size())) {
                ASSERT_EQ(::ftruncate(fd, c.size), 0);
                bytes.resize(static_cast<std::size_t>(c.size));
            }
            ::close(fd);
        }
        ASSERT_EQ(std::filesystem::file_size(file()), bytes.size());
        EXPECT_EQ(ParseSettings(bytes).index, c.expected) << "the row's own bytes";
        ColourScheme scheme;
        SettingsFile(file()).LoadSettings(scheme);
        EXPECT_EQ(scheme.index, c.expected);
        ExpectWrittenFile(ReadBytes(file()), FormatSettingsLine(scheme));
    }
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
