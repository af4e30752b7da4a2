// The settings file on a POSIX system: narrow paths, descriptors, fsync and rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "app_error.h"
#include "settings_file.h"
#include "settings_io.h"

namespace {

constexpr int kMaxLinkHops = 40;

[[noreturn]] void ThrowFileError(int error) {
    throw AppError(FileErrorMessage(error));
}

int InjectedError(const SaveFault& fault, SaveStep step) {
    return fault ? static_cast<int>(fault(step)) : 0;
}

// A new file in the target's folder, removed again unless it is kept. Its name is short whatever
// the target's (a link may lead to a file whose name is as long as the folder allows), and this
// process's own: "65535.dll.<pid>.<n>.tmp".
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path name =
                target.parent_path() /
                (std::string(kSettingsFileName) + "." + std::to_string(::getpid()) + "." +
                 std::to_string(attempt) + ".tmp");
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_fd = fd;
                m_path = std::move(name);
                return;
            }
            if (errno != EEXIST) {
                ThrowFileError(errno);
            }
        }
        ThrowFileError(EEXIST);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        if (!m_kept) {
            ::unlink(m_path.c_str());
        }
    }

    int fd() const { return m_fd; }
    const std::filesystem::path& path() const { return m_path; }
    // Closes now and reports the outcome, as a failed close can mean unwritten data.
    int Close() { return ::close(std::exchange(m_fd, -1)); }
    void Keep() { m_kept = true; }

private:
    int m_fd = -1;
    std::filesystem::path m_path;
    bool m_kept = false;
};

// The file a path names once symbolic links are followed, so that a link survives a save.
std::filesystem::path FollowLinks(std::filesystem::path path) {
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return path;
        }
        if (hops == kMaxLinkHops) {
            ThrowFileError(ELOOP);
        }
        std::error_code error;
        std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) {
            ThrowFileError(error.value());
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

// 0 for a regular file; for anything else the error it is refused with: a folder is EISDIR, a
// FIFO, a device or a socket EACCES, all of them "File access denied".
int NotARegularFile(const struct stat& st) {
    if (S_ISREG(st.st_mode)) {
        return 0;
    }
    return S_ISDIR(st.st_mode) ? EISDIR : EACCES;
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ThrowFileError(n < 0 ? errno : EIO);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

InputFile::InputFile(const std::filesystem::path& path) {
    // Only a regular file is a settings file. What the name leads to (through any links) is
    // looked at before it is opened, so that a FIFO, a device (a disk as much as a terminal or
    // /dev/zero) or a socket is refused without ever being opened: an open can wait (a FIFO with
    // no writer), have effects of its own (a tape, a modem line) or be refused for its own reasons
    // (a socket), and a read would wait on it or read without end.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        ThrowFileError(errno);
    }
    if (const int error = NotARegularFile(st)) {
        ThrowFileError(error);
    }
    // The name may have been swapped since: the open does not wait on what it finds, and what was
    // opened is checked again before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        ThrowFileError(errno);
    }
    m_handle = fd;
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (const int kind = NotARegularFile(st)) {
        error = kind;
    } else if (const int flags = ::fcntl(fd, F_GETFL);
               flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::close(fd);
        ThrowFileError(error);
    }
}

InputFile::~InputFile() {
    ::close(
        static_cast<int>(m_handle));  // nothing was written, so how the close went does not matter
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    const int fd = static_cast<int>(m_handle);
    if (m_offset >= m_dataEnd) {
        // Past the data known so far: where the next data starts, and where it ends.
        const off_t data = ::lseek(fd, static_cast<off_t>(m_offset), SEEK_DATA);
        if (data < 0 && errno == ENXIO) {
            return 0;  // no data from here on: a hole up to the end, or the end itself
        }
        if (data < 0) {
            m_dataEnd = INT64_MAX;  // the file system cannot tell: every byte is read
        } else if (data > m_offset) {
            m_offset = data;
            buffer[0] = '\0';  // the hole before it, as one zero byte
            return 1;
        } else {
            const off_t hole = ::lseek(fd, data, SEEK_HOLE);
            m_dataEnd = hole > data ? static_cast<std::int64_t>(hole) : INT64_MAX;
        }
    }
    const auto wanted = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(size), m_dataEnd - m_offset));
    ssize_t n;
    do {
        n = ::pread(fd, buffer, wanted, static_cast<off_t>(m_offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        ThrowFileError(errno);
    }
    m_offset += n;
    return static_cast<std::size_t>(n);
}

void SaveFileAtomically(const std::filesystem::path& path, std::string_view content,
                        const SaveFault& fault) {
    const std::filesystem::path target = FollowLinks(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        ThrowFileError(errno);
    }
    // Nor is anything else but a regular file replaced: a folder, a FIFO or a device stays.
    if (exists) {
        if (const int error = NotARegularFile(old)) {
            ThrowFileError(error);
        }
    }
    // A file the user may not write stays refused, although its folder would allow the rename.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        ThrowFileError(errno);
    }

    TemporaryFile temporary(target);
    if (exists) {
        ::fchmod(temporary.fd(), old.st_mode & 07777);  // keeps the old permissions; best effort
    }
    if (const int error = InjectedError(fault, SaveStep::Write)) {
        ThrowFileError(error);
    }
    WriteAll(temporary.fd(), content);
    int error = InjectedError(fault, SaveStep::Flush);
    if (error == 0 && ::fsync(temporary.fd()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ThrowFileError(error);
    }
    error = InjectedError(fault, SaveStep::Close);
    if (temporary.Close() != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ThrowFileError(error);
    }
    error = InjectedError(fault, SaveStep::Rename);
    if (error == 0 && ::rename(temporary.path().c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ThrowFileError(error);
    }
    temporary.Keep();
    // The folder is not flushed: after a crash it holds the old file or the new one, each whole,
    // and start-up (which saves every time) does not wait on the disk twice.
}
