// Waits, in a Wine prefix, for a program that is already running there to end, and prints its
// Windows exit code. A shell that started the program under Wine cannot read that code from its
// wait status: once the program's last thread has ended, the Wine server ends its Unix process
// with SIGKILL if it has not gone within about half a second, and the shell then sees 137 whatever
// the program returned. GetExitCodeProcess has the program's own code.
//
// Usage: wait_for_exit.exe PROGRAM
//   PROGRAM is the full Windows path of the program's executable (Z:\... for a Unix path), or its
//   file name alone (calcdesk.exe), which then matches a program of that name in any folder.
//   Prints "holding PID" once it holds the one running process of that executable, then
//   "exit CODE" once that process has ended; exit status 0. Exit status 2, with what runs printed,
//   if no process or more than one runs from PROGRAM.
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring full_path(const wchar_t* path)
{
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetFullPathNameW(path, static_cast<DWORD>(buffer.size()), buffer.data(),
                                          nullptr);
    return length == 0 || length >= buffer.size() ? path : std::wstring(buffer.data(), length);
}

std::wstring file_name(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring image_of(HANDLE process)
{
    std::vector<wchar_t> buffer(32768);
    auto length = static_cast<DWORD>(buffer.size());
    if (!QueryFullProcessImageNameW(process, 0, buffer.data(), &length))
        return {};
    return std::wstring(buffer.data(), length);
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 2) {
        std::fputs("usage: wait_for_exit.exe PROGRAM\n", stderr);
        return 2;
    }
    const bool by_name = std::wcspbrk(argv[1], L"\\/") == nullptr;
    const std::wstring wanted = by_name ? std::wstring(argv[1]) : full_path(argv[1]);

    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "no process list (error %lu)\n", GetLastError());
        return 2;
    }
    HANDLE held = nullptr;
    DWORD held_id = 0;
    int found = 0;
    std::wstring seen;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                     entry.th32ProcessID);
        if (process == nullptr)
            continue;
        const std::wstring image = image_of(process);
        seen += L"  " + image + L"\n";
        const std::wstring compared = by_name ? file_name(image) : image;
        if (!image.empty() && _wcsicmp(compared.c_str(), wanted.c_str()) == 0) {
            ++found;
            if (held != nullptr)
                CloseHandle(held);
            held = process;
            held_id = entry.th32ProcessID;
        } else {
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
    if (found != 1) {
        std::fwprintf(stderr, L"%d processes run from %ls; running:\n%ls", found, wanted.c_str(),
                      seen.c_str());
        return 2;
    }
    std::printf("holding %lu\n", held_id);
    std::fflush(stdout);

    WaitForSingleObject(held, INFINITE);
    DWORD code = 0;
    if (!GetExitCodeProcess(held, &code)) {
        std::fprintf(stderr, "no exit code (error %lu)\n", GetLastError());
        return 2;
    }
    std::printf("exit %lu\n", code);
    std::fflush(stdout);
    return 0;
}
