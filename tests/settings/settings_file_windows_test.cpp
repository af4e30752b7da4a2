// The settings file on Windows: its error codes' messages, the file attributes, the order of the
// system calls that make a save safe, a temporary name that is already taken, and a file that
// another program holds open.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Only a file on a disk is a settings file. A named pipe whose server never writes stands for
// what a link can lead to that is no file: the load and the save refuse it at once instead of
// waiting on it for bytes that never come. Should one wait, the server is closed after 5 s, so
// the test fails rather than hangs.
TEST(Settings, APipeIsRefusedAtOnce) {
    const std::wstring name =
        L"\\\\.\\pipe\\calcdesk-settings-" + std::to_wstring(::GetCurrentProcessId());
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "load");
        const HANDLE server =
            ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                               4096, 4096, 0, nullptr);
        ASSERT_NE(server, INVALID_HANDLE_VALUE) << ::GetLastError();
        std::future<std::string> attempt = std::async(std::launch::async, [&] {
            ColourScheme scheme{{1, 2, 3, 4, 5, 6}};
            SettingsFile settings{std::filesystem::path(name)};
            try {
                save ? settings.SaveSettings(scheme) : settings.LoadSettings(scheme);
                return std::string("no failure");
            } catch (const AppError& e) {
                return e.what() + (" " + FormatSettingsLine(scheme));
            }
        });
        if (attempt.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "still waiting on the pipe after 5 s";
        }
        ::CloseHandle(server);
        EXPECT_EQ(attempt.get(), "File access denied 1 2 3 4 5 6");
    }
}

// Another program that holds the file open (a cloud client uploading it after a save, a virus
// scanner) is waited for up to two seconds: held for a moment it delays the load or save; held
// for longer, the load or save fails as it would at once, with the old file whole. A handle held
// without sharing refuses the opening for reading; one that shares reading lets the file be read
// but not replaced. The handle is this test's own, which Windows treats as any other program's.
struct HoldCase {
    const char* name;
    DWORD share;          // the holder's sharing
    bool save;            // a save (the "назад" button) instead of the start's load and save
    bool forAMoment;      // let go 300 ms after the load or save began, else held to its end
    const char* failure;  // nullptr: no failure
};

const HoldCase kHolds[] = {
    {"load, held without sharing for a moment", 0, false, true, nullptr},
    {"load, held without sharing", 0, false, false, "I/O error 32"},
    {"load, held sharing reading for a moment", FILE_SHARE_READ, false, true, nullptr},
    {"load, held sharing reading: its save fails", FILE_SHARE_READ, false, false,
     "File access denied"},
    {"save, held without sharing for a moment", 0, true, true, nullptr},
    {"save, held sharing reading", FILE_SHARE_READ, true, false, "File access denied"},
};

TEST_F(SettingsFileTest, AFileAnotherProgramHoldsIsWaitedForAMoment) {
    for (const HoldCase& c : kHolds) {
        SCOPED_TRACE(c.name);
        const std::string old = "+1 2 3 4 5 6\r\nold filler\r\n";
        WriteBytes(file(), old);
        const HANDLE held = ::CreateFileW(file().c_str(), GENERIC_READ, c.share, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << ::GetLastError();
        std::thread letGo;
        if (c.forAMoment) {
            letGo = std::thread([held] {
                ::Sleep(300);
                ::CloseHandle(held);
            });
        }
        ColourScheme scheme{{6, 5, 4, 3, 2, 1}};
        std::string failure = "no failure";
        try {
            SettingsFile settings(file());
            c.save ? settings.SaveSettings(scheme) : settings.LoadSettings(scheme);
        } catch (const AppError& e) {
            failure = e.what();
        }
        if (letGo.joinable()) {
            letGo.join();
        } else {
            ::CloseHandle(held);
        }
        EXPECT_EQ(failure, c.failure ? c.failure : "no failure");
        if (c.failure == nullptr) {
            ExpectWrittenFile(ReadBytes(file()), c.save ? "6 5 4 3 2 1" : "1 2 3 4 5 6");
        } else {
            EXPECT_EQ(ReadBytes(file()), old);
        }
        EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});
    }
}

// The wait itself, shown by the save's fault seam standing for the system: a replacement refused
// three times because the file is in use goes through at the fourth attempt; one refused every
// time fails with the system's error once the wait is over.
TEST_F(SettingsFileTest, AReplacementRefusedWhileTheFileIsInUseIsTriedAgain) {
    for (const bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "in use three times" : "in use throughout");
        const std::string old = "1 2 3 4 5 6\r\n";
        WriteBytes(file(), old);
        SettingsFile settings(file());
        int refused = 0;
        settings.SetSaveFault([&](SaveStep step) -> unsigned long {
            if (step != SaveStep::Rename || (letsGo && refused == 3)) {
                return 0;
            }
            ++refused;
            return ERROR_SHARING_VIOLATION;
        });
        std::string failure = "no failure";
        try {
            settings.SaveSettings(ColourScheme{{6, 5, 4, 3, 2, 1}});
        } catch (const AppError& e) {
            failure = e.what();
        }
        if (letsGo) {
            EXPECT_EQ(failure, "no failure");
            EXPECT_EQ(refused, 3);
            ExpectWrittenFile(ReadBytes(file()), "6 5 4 3 2 1");
        } else {
            EXPECT_EQ(failure, "I/O error 32");
            EXPECT_GT(refused, 3) << "not tried again";
            EXPECT_EQ(ReadBytes(file()), old);
        }
        EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});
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

// The system calls of a save, as this test program makes them: its imports from KERNEL32 are
// pointed at recorders that note each call on a file and then make it. The save-fault seam cannot
// show this, as it is asked before each step whatever the step then does.
class SaveCalls {
public:
    SaveCalls() {
        s_calls = this;
        Hook("CreateFileW", &Create, &m_create);
        Hook("WriteFile", &Write, &m_write);
        Hook("FlushFileBuffers", &Flush, &m_flush);
        Hook("CloseHandle", &Close, &m_close);
        Hook("MoveFileExW", &Move, &m_move);
    }
    SaveCalls(const SaveCalls&) = delete;
    SaveCalls& operator=(const SaveCalls&) = delete;
    ~SaveCalls() {
        for (const auto& [slot, original] : m_hooked) {
            SetSlot(slot, original);
        }
        s_calls = nullptr;
    }

    // The calls on files whose name ends with `suffix`, in order, a run of writes as one.
    std::vector<std::string> On(const std::string& suffix) const {
        std::vector<std::string> result;
        for (const auto& [name, call] : m_log) {
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                (result.empty() || call != "write" || result.back() != "write")) {
                result.push_back(call);
            }
        }
        return result;
    }

private:
    using CreateFn = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD,
                                     HANDLE);
    using WriteFn = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    using HandleFn = BOOL(WINAPI*)(HANDLE);
    using MoveFn = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);

    static std::string Narrow(LPCWSTR name) {
        std::string result;
        for (; *name != 0; ++name) {
            result += *name < 0x80 ? static_cast<char>(*name) : '?';
        }
        return result;
    }
    void Note(HANDLE handle, const char* call) {
        if (const auto it = m_names.find(handle); it != m_names.end()) {
            m_log.emplace_back(it->second, call);
        }
    }

    static HANDLE WINAPI Create(LPCWSTR name, DWORD access, DWORD share,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                HANDLE from) {
        const HANDLE handle =
            s_calls->m_create(name, access, share, security, disposition, flags, from);
        if (handle != INVALID_HANDLE_VALUE) {
            s_calls->m_names[handle] = Narrow(name);
        }
        return handle;
    }
    static BOOL WINAPI Write(HANDLE handle, LPCVOID data, DWORD size, LPDWORD written,
                             LPOVERLAPPED overlapped) {
        s_calls->Note(handle, "write");
        return s_calls->m_write(handle, data, size, written, overlapped);
    }
    static BOOL WINAPI Flush(HANDLE handle) {
        s_calls->Note(handle, "flush");
        return s_calls->m_flush(handle);
    }
    static BOOL WINAPI Close(HANDLE handle) {
        s_calls->Note(handle, "close");
        s_calls->m_names.erase(handle);
        return s_calls->m_close(handle);
    }
    static BOOL WINAPI Move(LPCWSTR from, LPCWSTR to, DWORD flags) {
        const std::string target = Narrow(to);
        s_calls->m_log.emplace_back(Narrow(from), "move to " + target.substr(target.rfind('\\') + 1) +
                                                      ", flags " + std::to_string(flags));
        return s_calls->m_move(from, to, flags);
    }

    static void SetSlot(ULONG_PTR* slot, ULONG_PTR value) {
        DWORD protection = 0;
        ::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
        *slot = value;
        ::VirtualProtect(slot, sizeof *slot, protection, &protection);
    }
    // Points this program's import of KERNEL32's `function` at `hook`, keeping the original.
    template <class Fn>
    void Hook(const char* function, Fn hook, Fn* original) {
        auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
            base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
                 base + imports.VirtualAddress);
             dll->Name != 0; ++dll) {
            if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), "KERNEL32.dll") != 0) {
                continue;
            }
            auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                    continue;
                }
                const auto* named =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(named->Name), function) == 0) {
                    *original = reinterpret_cast<Fn>(slots->u1.Function);
                    m_hooked.emplace_back(&slots->u1.Function, slots->u1.Function);
                    SetSlot(&slots->u1.Function, reinterpret_cast<ULONG_PTR>(hook));
                    return;
                }
            }
        }
        // Not imported at all: never called, and so missing from the record.
    }

    static inline SaveCalls* s_calls = nullptr;
    CreateFn m_create = nullptr;
    WriteFn m_write = nullptr;
    HandleFn m_flush = nullptr;
    HandleFn m_close = nullptr;
    MoveFn m_move = nullptr;
    std::vector<std::pair<ULONG_PTR*, ULONG_PTR>> m_hooked;
    std::map<HANDLE, std::string> m_names;
    std::vector<std::pair<std::string, std::string>> m_log;  // file name, call
};

// The new content is on the disk before the temporary file is closed, and closed before it is
// put in place of the old file, which is replaced only once that is on the disk too.
TEST_F(SettingsFileTest, ASaveFlushesClosesAndThenMovesTheTemporaryFile) {
    WriteBytes(file(), "1 2 3 4 5 6\r\n");
    std::vector<std::string> calls;
    {
        SaveCalls recorder;
        SettingsFile(file()).SaveSettings(ColourScheme{{6, 5, 4, 3, 2, 1}});
        calls = recorder.On(".tmp");
    }
    const std::vector<std::string> expected = {
        "write", "flush", "close",
        "move to 65535.dll, flags " +
            std::to_string(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)};
    EXPECT_EQ(calls, expected);
    ExpectWrittenFile(ReadBytes(file()), "6 5 4 3 2 1");
    EXPECT_EQ(folder.names(), std::set<std::string>{kSettingsFileName});
}

// A temporary file of an earlier process with this one's id, left behind by a power cut: the
// save takes the next name and leaves that file alone.
TEST_F(SettingsFileTest, ATakenTemporaryNameIsPassedOverAndLeftAlone) {
    const std::string planted =
        std::string(kSettingsFileName) + "." + std::to_string(::GetCurrentProcessId()) + ".0.tmp";
    WriteBytes(folder / planted, "left behind");
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "over a file" : "no file yet");
        SettingsFile(file()).SaveSettings(ColourScheme{{1, 2, 3, 4, 5, 6}});
        ExpectWrittenFile(ReadBytes(file()), "1 2 3 4 5 6");
        EXPECT_EQ(ReadBytes(folder / planted), "left behind");
        EXPECT_EQ(folder.names(), (std::set<std::string>{kSettingsFileName, planted}));
    }
}

}  // namespace
