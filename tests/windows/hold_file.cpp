// Holds a file open as another program would (a cloud client uploading it, a virus scanner), so
// that the Wine tests can show what calcdesk does meanwhile.
//
// Usage: hold_file.exe FILE SHARING LET_GO
//   Opens FILE for reading with SHARING "none" (no other handle may open it) or "read" (others
//   may read it, not write or delete it), prints "holding" once it has it, and keeps it open until
//   the file LET_GO exists; then closes it, prints "let go" and ends with exit status 0. Exit
//   status 2, with the system's error, if FILE cannot be opened.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 4 ||
        (std::wcscmp(argv[2], L"none") != 0 && std::wcscmp(argv[2], L"read") != 0)) {
        std::fputs("usage: hold_file.exe FILE none|read LET_GO\n", stderr);
        return 2;
    }
    const DWORD sharing = std::wcscmp(argv[2], L"read") == 0 ? FILE_SHARE_READ : 0;
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open the file (error %lu)\n", GetLastError());
        return 2;
    }
    std::puts("holding");
    std::fflush(stdout);
    while (GetFileAttributesW(argv[3]) == INVALID_FILE_ATTRIBUTES) {
        Sleep(10);
    }
    CloseHandle(file);
    std::puts("let go");
    std::fflush(stdout);
    return 0;
}
