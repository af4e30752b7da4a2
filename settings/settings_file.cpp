#include "settings_file.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>

#include "app_error.h"
#include "settings_io.h"

namespace {

constexpr int kEndOfFile = -1;
constexpr int kEndOfFileByte = 0x1A;
constexpr std::size_t kMaxNumberText = 32;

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
    explicit FileSource(InputFile& file) : m_file(file) {}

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
        m_pos = 0;
        m_length = m_file.Read(m_buffer, sizeof m_buffer);
        m_atEnd = m_length == 0;
    }

    InputFile& m_file;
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
    ColourScheme read;
    {
        InputFile file(m_path);
        FileSource source(file);
        read = ReadScheme(source);
    }  // closed before the save replaces it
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
    SaveFileAtomically(m_path, content, m_saveFault);
}
