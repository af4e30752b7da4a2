// The settings file's access to the file system, one implementation per platform: save_posix.cpp
// (open, write, fsync, rename) and save_windows.cpp (wide paths, FlushFileBuffers, MoveFileExW).
// Both fail with AppError and the same messages (FileErrorMessage), and both keep the save's
// promise: the new content is written to a temporary file in the same folder, flushed to disk,
// closed and only then put in place of the old file in one step; on any failure the temporary
// file is removed and the old file stays byte for byte as it was. On Windows a file that another
// program holds open (a sync client, a virus scanner) is waited for up to two seconds before
// its opening, reading or replacing fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

// The steps of a save at which a test can make it fail.
enum class SaveStep { Write, Flush, Close, Rename };

// Asked before each step; a non-zero result is a system error number (errno, or on Windows a
// GetLastError code) that the step then fails with, as if the system had refused it.
using SaveFault = std::function<unsigned long(SaveStep)>;

// A file open for reading, read block by block.
class InputFile {
public:
    // Fails when the file cannot be opened for reading or is anything but a regular file (a
    // folder, a FIFO, a device, a socket: "File access denied"), without waiting on it. Where the
    // system can tell what a name leads to before opening it (POSIX), nothing else is opened.
    explicit InputFile(const std::filesystem::path& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Up to `size` bytes into `buffer`; 0 at the end of the file. Where the system can tell which
    // parts of a file hold data (POSIX's SEEK_DATA and SEEK_HOLE), a hole, a run of zeros that
    // the file system keeps as nothing, comes back as a single zero byte, and a hole that reaches
    // the end of the file as the end: the settings file's reading treats any run of bytes 0x00
    // to 0x20 like one, and such a run before the end like the end, so the scheme read is the
    // same, while a huge sparse file is read in the time its data takes.
    std::size_t Read(char* buffer, std::size_t size);

private:
    std::intptr_t m_handle;
    std::int64_t m_offset = 0;   // where the next read starts
    std::int64_t m_dataEnd = 0;  // the end of the data that starts at or before m_offset
};

// Puts `content` in place of the file at `path`; a symbolic link stays a link and the file it
// points to is replaced; anything there but a regular file is refused and left as it is.
// `fault`, when set, is asked before each step.
void SaveFileAtomically(const std::filesystem::path& path, std::string_view content,
                        const SaveFault& fault);
