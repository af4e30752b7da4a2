// A save past the file-size limit must come back as a failed write ("I/O error 27"), which the
// save reports and survives, not end the program. On POSIX systems that means ignoring SIGXFSZ
// (file_size_signal_posix.cpp); Windows has no such signal and a write past a limit just fails
// (file_size_signal_windows.cpp).
#pragma once

void IgnoreFileSizeSignal();
