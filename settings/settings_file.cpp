#include "settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>

#include "app_error.h"

namespace {

constexpr int kEndOfFile = -1;
constexpr int kEndOfFileByte = 0x1A;
constexpr std::size_t kMaxNumberText = 32;
constexpr int kMaxLinkHops = 40;

[[noreturn]] void ThrowFileError(int error) {
    throw AppError(FileErrorMessage(error));
}

// Bytes of a text held in memory. A 0x1A byte is where the file ends.
class TextSource {
public:
    explicit TextSource(std::string_view bytes) : m_bytes(bytes) {}

    int Peek() const {
        if (m_pos >= m_bytes.size()) {
            return kEndOfFile;
        }
        const int byte = static_cast<unsigned char>(m_bytes[m_pos]);
        return byte == kEndOfFileByte ? kEndOfFile : byte;
    }
    void Advance() { ++m_pos; }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// Bytes of an open file, read as they are needed, so that a huge file is not held in memory.
class FileSource {
public:
    explicit FileSource(int fd) : m_fd(fd) {}

    int Peek() {
        if (m_pos == m_length && !m_atEnd) {
            Fill();
        }
        if (m_pos == m_length) {
            return kEndOfFile;
        }
        const int byte = static_cast<unsigned char>(m_buffer[m_pos]);
        return byte == kEndOfFileByte ? kEndOfFile : byte;
    }
    void Advance() { ++m_pos; }

private:
    void Fill() {
        ssize_t n;
        do {
            n = ::read(m_fd, m_buffer, sizeof m_buffer);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            ThrowFileError(errno);
        }
        m_pos = 0;
        m_length = static_cast<std::size_t>(n);
        m_atEnd = n == 0;
    }

    int m_fd;
    char m_buffer[4096];
    std::size_t m_pos = 0;
    std::size_t m_length = 0;
    bool m_atEnd = false;
};

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An integer text: optional sign, then decimal digits whose value fits in 32 signed bits, or up
// to eight hexadecimal digits after "$", "x", "X" or "0x". The result is the value's 32 bits.
std::optional<std::uint32_t> ParseIntegerText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint32_t magnitude = 0;
    if (text.starts_with("0x") || text.starts_with('$') || text.starts_with('x') ||
        text.starts_with('X')) {
        text.remove_prefix(text.starts_with("0x") ? 2 : 1);
        if (text.empty() || text.size() > 8) {
            return std::nullopt;
        }
        for (char c : text) {
            const int digit = HexDigitValue(c);
            if (digit < 0) {
                return std::nullopt;
            }
            magnitude = magnitude * 16 + static_cast<std::uint32_t>(digit);
        }
    } else {
        if (text.empty()) {
            return std::nullopt;
        }
        const std::uint64_t limit = negative ? 0x80000000U : 0x7FFFFFFFU;
        std::uint64_t value = 0;
        for (char c : text) {
            if (!IsDecimalDigit(c)) {
                return std::nullopt;
            }
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
            if (value > limit) {
                return std::nullopt;
            }
        }
        magnitude = static_cast<std::uint32_t>(value);
    }
    return negative ? 0U - magnitude : magnitude;
}

template <class Source>
ColourScheme ReadScheme(Source& source) {
    ColourScheme scheme;
    bool invalid = false;
    for (std::uint8_t& slot : scheme.index) {
        while (source.Peek() != kEndOfFile && source.Peek() <= 0x20) {
            source.Advance();
        }
        std::string text;
        while (text.size() < kMaxNumberText && source.Peek() > 0x20) {
            text.push_back(static_cast<char>(source.Peek()));
            source.Advance();
        }
        if (text.empty()) {  // the file ended first
            slot = 0;
            continue;
        }
        const std::optional<std::uint32_t> value = ParseIntegerText(text);
        if (!value) {
            invalid = true;
        }
        slot = static_cast<std::uint8_t>(value.value_or(0) & 0xFFU);
    }
    // The rest of the sixth number's line, up to and including its LF.
    for (int c = source.Peek(); c != kEndOfFile; c = source.Peek()) {
        source.Advance();
        if (c == '\n') {
            break;
        }
    }
    if (invalid) {
        throw AppError(kInvalidNumericInput);
    }
    return scheme;
}

// Closes a descriptor that is still open when the scope is left.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    // Closes now and reports the outcome, as a failed close can mean unwritten data.
    int Close() { return ::close(std::exchange(m_fd, -1)); }

private:
    int m_fd;
};

// A new file beside the target, removed again unless it is kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path name = target;
            name += "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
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

// Puts `content` in place of the file at `path` in one step; on failure nothing changes.
void ReplaceFile(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path target = FollowLinks(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        ThrowFileError(errno);
    }
    if (exists && S_ISDIR(old.st_mode)) {
        ThrowFileError(EISDIR);
    }
    // A file the user may not write stays refused, although its folder would allow the rename.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        ThrowFileError(errno);
    }

    TemporaryFile temporary(target);
    if (exists) {
        ::fchmod(temporary.fd(), old.st_mode & 07777);  // keeps the old permissions; best effort
    }
    WriteAll(temporary.fd(), content);
    if (::fsync(temporary.fd()) != 0) {
        ThrowFileError(errno);
    }
    if (temporary.Close() != 0) {
        ThrowFileError(errno);
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        ThrowFileError(errno);
    }
    temporary.Keep();
    // The folder is not flushed: after a crash it holds the old file or the new one, each whole,
    // and start-up (which saves every time) does not wait on the disk twice.
}

}  // namespace

ColourScheme ParseSettings(std::string_view bytes) {
    TextSource source(bytes);
    return ReadScheme(source);
}

std::string FormatSettingsLine(const ColourScheme& scheme) {
    std::string line;
    for (std::size_t i = 0; i < scheme.index.size(); ++i) {
        if (i > 0) {
            line += ' ';
        }
        line += std::to_string(scheme.index[i]);
    }
    return line;
}

std::string FileErrorMessage(int error) {
    switch (error) {
        case ENOENT:
            return "File not found";
        case EMFILE:
        case ENFILE:
            return "Too many open files";
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return "File access denied";
        default:
            return "I/O error " + std::to_string(error);
    }
}

void SettingsFile::LoadSettings(ColourScheme& scheme) {
    Descriptor file(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        ThrowFileError(errno);
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) {
        ThrowFileError(errno);
    }
    if (S_ISDIR(st.st_mode)) {
        ThrowFileError(EISDIR);
    }
    FileSource source(file.get());
    const ColourScheme read = ReadScheme(source);
    file.Close();  // nothing was written, so how the close went does not matter
    scheme = read;
    SaveSettings(scheme);
}

void SettingsFile::SaveSettings(const ColourScheme& scheme) {
    m_random.ReseedFromClock();
    std::string content = FormatSettingsLine(scheme) + "\r\n";
    content.reserve(content.size() + kFillerLines * (kFillerLineLength + 2));
    for (int line = 0; line < kFillerLines; ++line) {
        for (int i = 0; i < kFillerLineLength; ++i) {
            content.push_back(static_cast<char>(m_random.Draw(kFillerByteRange)));
        }
        content += "\r\n";
    }
    ReplaceFile(m_path, content);
}
