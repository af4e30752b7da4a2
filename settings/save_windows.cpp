// The settings file on Windows: wide paths, file handles, FlushFileBuffers and MoveFileExW, and
// a short wait on a file that another program holds open.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "app_error.h"
#include "settings_file.h"
#include "settings_io.h"
#include "windows_file_error.h"

namespace {

[[noreturn]] void ThrowWindowsError(DWORD code) {
    throw AppError(WindowsFileErrorMessage(code));
}

DWORD InjectedError(const SaveFault& fault, SaveStep step) {
    return fault ? static_cast<DWORD>(fault(step)) : ERROR_SUCCESS;
}

HANDLE ToHandle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

// Another program may hold the settings file open for a moment: a cloud client that uploads
// each changed file, a virus scanner or an indexer that looks at a new one, right after every
// save. Windows then refuses the file to anyone whose access that handle does not share. Such a
// refusal is waited out: the step is tried again every 50 ms for up to two seconds, and only then
// fails as any other, with the error it last gave.
constexpr ULONGLONG kHeldWaitMs = 2000;
constexpr DWORD kHeldStepMs = 50;

// Runs `attempt`, which gives ERROR_SUCCESS or the error it failed with, again while `held` says
// of its error that another handle may be the cause, until the wait is over; its last result.
template <class Attempt, class Held>
DWORD WhileHeld(Attempt attempt, Held held) {
    const ULONGLONG deadline = ::GetTickCount64() + kHeldWaitMs;
    for (;;) {
        const DWORD error = attempt();
        if (error == ERROR_SUCCESS || !held(error) || ::GetTickCount64() >= deadline) {
            return error;
        }
        ::Sleep(kHeldStepMs);
    }
}

// A handle that does not share this access, or a lock on the bytes read.
bool IsSharingError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Whether the refusal to put a file in place of `target` can be another handle on it. A handle
// that does not share deletion gives a sharing violation, or an access refusal from the rename;
// and a file with any handle open on it, shared or not, cannot be replaced on NTFS. A lasting
// refusal (rights that do not allow deleting the file) is told apart by opening it for deletion
// with every kind of sharing: that is refused as access denied only by the rights.
bool MayBeHeld(const std::wstring& target, DWORD error) {
    if (IsSharingError(error)) {
        return true;
    }
    if (error != ERROR_ACCESS_DENIED) {
        return false;
    }
    const HANDLE handle = ::CreateFileW(target.c_str(), DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return IsSharingError(::GetLastError());
    }
    ::CloseHandle(handle);
    return true;
}

// A new file in the target's folder, removed again unless it is kept. Its name is short whatever
// the target's (a link may lead to a file whose name is as long as the folder allows), and this
// process's own: "65535.dll.<pid>.<n>.tmp".
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& target) {
        const std::size_t slash = target.find_last_of(L"\\/");
        const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::wstring name = folder + std::filesystem::path(kSettingsFileName).wstring() + L"." +
                                std::to_wstring(::GetCurrentProcessId()) + L"." +
                                std::to_wstring(attempt) + L".tmp";
            const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle != INVALID_HANDLE_VALUE) {
                m_handle = handle;
                m_path = std::move(name);
                return;
            }
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                ThrowWindowsError(error);
            }
        }
        ThrowWindowsError(ERROR_FILE_EXISTS);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
        if (!m_kept) {
            ::DeleteFileW(m_path.c_str());
        }
    }

    HANDLE handle() const { return m_handle; }
    const std::wstring& path() const { return m_path; }
    // Closes now and reports the outcome, as a failed close can mean unwritten data.
    bool Close() { return ::CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) != 0; }
    void Keep() { m_kept = true; }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    std::wstring m_path;
    bool m_kept = false;
};

// A file or folder on a disk, not a pipe, a console or another device.
bool IsDiskFile(HANDLE handle) {
    return ::GetFileType(handle) == FILE_TYPE_DISK;
}

// The file a path names once symbolic links and junctions are followed, so that a link survives
// a save; the path itself where there is no such file yet. What the name leads to must be on a
// disk: a pipe or a device is refused, never replaced.
std::wstring FollowLinks(const std::filesystem::path& path) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return path.wstring();
    }
    if (!IsDiskFile(handle)) {
        ::CloseHandle(handle);
        ThrowWindowsError(ERROR_ACCESS_DENIED);
    }
    std::vector<wchar_t> name(MAX_PATH);
    DWORD length = 0;
    for (;;) {
        length = ::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED);
        if (length < name.size()) {
            break;
        }
        name.resize(length + 1);
    }
    ::CloseHandle(handle);
    return length == 0 ? path.wstring() : std::wstring(name.data(), length);
}

void WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
            ThrowWindowsError(::GetLastError());
        }
        if (written == 0) {
            ThrowWindowsError(ERROR_WRITE_FAULT);
        }
        bytes.remove_prefix(written);
    }
}

}  // namespace

std::string WindowsFileErrorMessage(unsigned long code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return FileErrorMessage(ENOENT);
        case ERROR_TOO_MANY_OPEN_FILES:
            return FileErrorMessage(EMFILE);
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return FileErrorMessage(EACCES);
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
            return FileErrorMessage(ENOSPC);
        case ERROR_FILE_TOO_LARGE:
            return FileErrorMessage(EFBIG);
        default:
            return "I/O error " + std::to_string(code);
    }
}

InputFile::InputFile(const std::filesystem::path& path) {
    // A folder cannot be opened this way: it is refused as access denied, as on Linux. A file
    // that another program holds without sharing reading is waited for.
    HANDLE handle = INVALID_HANDLE_VALUE;
    const DWORD error = WhileHeld(
        [&] {
            handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            return handle == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
        },
        IsSharingError);
    if (error != ERROR_SUCCESS) {
        ThrowWindowsError(error);
    }
    // Only a file on a disk is a settings file: a pipe or a device that a link leads to would
    // have the reader wait on it or read without end. Nothing is read before this check.
    if (!IsDiskFile(handle)) {
        ::CloseHandle(handle);
        ThrowWindowsError(ERROR_ACCESS_DENIED);
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
}

InputFile::~InputFile() {
    ::CloseHandle(
        ToHandle(m_handle));  // nothing was written, so how the close went does not matter
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    DWORD read = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30));
    const DWORD error = WhileHeld(
        [&] {
            return ::ReadFile(ToHandle(m_handle), buffer, chunk, &read, nullptr) ? ERROR_SUCCESS
                                                                                 : ::GetLastError();
        },
        IsSharingError);
    if (error != ERROR_SUCCESS) {
        ThrowWindowsError(error);
    }
    return read;
}

void SaveFileAtomically(const std::filesystem::path& path, std::string_view content,
                        const SaveFault& fault) {
    const std::wstring target = FollowLinks(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            ThrowWindowsError(error);
        }
    }
    // A folder, or a read-only file the folder would let a rename replace, stays refused.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        ThrowWindowsError(ERROR_ACCESS_DENIED);
    }

    TemporaryFile temporary(target);
    if (const DWORD error = InjectedError(fault, SaveStep::Write)) {
        ThrowWindowsError(error);
    }
    WriteAll(temporary.handle(), content);
    DWORD error = InjectedError(fault, SaveStep::Flush);
    if (error == ERROR_SUCCESS && !::FlushFileBuffers(temporary.handle())) {
        error = ::GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        ThrowWindowsError(error);
    }
    error = InjectedError(fault, SaveStep::Close);
    if (!temporary.Close() && error == ERROR_SUCCESS) {
        error = ::GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        ThrowWindowsError(error);
    }
    if (exists) {
        // Hidden, system and archive as they were; best effort, like the permissions on Linux.
        ::SetFileAttributesW(temporary.path().c_str(), attributes);
    }
    // A test's fault is asked at each attempt, as the system would be.
    error = WhileHeld(
        [&] {
            if (const DWORD injected = InjectedError(fault, SaveStep::Rename)) {
                return injected;
            }
            return ::MoveFileExW(temporary.path().c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                       ? ERROR_SUCCESS
                       : ::GetLastError();
        },
        [&](DWORD failure) { return exists && MayBeHeld(target, failure); });
    if (error != ERROR_SUCCESS) {
        ThrowWindowsError(error);
    }
    temporary.Keep();
}
