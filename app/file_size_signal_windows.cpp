#include "file_size_signal.h"

// Windows raises no signal for a file that would grow too large: the write fails.
void IgnoreFileSizeSignal() {}
