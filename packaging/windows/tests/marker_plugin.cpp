// A stand-in for a platform plugin planted outside the program's folder: it carries the plugin
// metadata of the real one (metadata.inc, written by the test from the zip's own
// platforms/qwindows.dll), so that Qt takes it for the "windows" platform if it ever looks where
// it lies, and once loaded it leaves a file NAME.ran beside itself.
#include <windows.h>

extern "C" __attribute__((section(".qtmetadata"), used)) const unsigned char qt_pluginMetaData[] = {
#include "metadata.inc"
};

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH + 8];
        const DWORD length = ::GetModuleFileNameW(self, path, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            ::lstrcatW(path, L".ran");
            const HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                DWORD written = 0;
                ::WriteFile(file, "ran\r\n", 5, &written, nullptr);
                ::CloseHandle(file);
            }
        }
    }
    return TRUE;
}
