#include <csignal>

#include "file_size_signal.h"

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
