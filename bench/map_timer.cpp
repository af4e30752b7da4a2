// Starts a program and measures, on the X display, the time from exec to the first top-level
// window it maps and the processor time its threads had used by then; one second later reads the
// process's peak resident memory. Prints "<microseconds> <CPU microseconds> <peak KiB>" (CPU -1
// where the kernel keeps no per-thread run times) and ends the program.
// Usage: map_timer PROGRAM [ARG...]
#include <X11/Xlib.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The time on a processor of all of the process's threads so far, from the scheduler's own
// nanosecond counts: the part of the start-up that a busy or idle machine does not stretch.
long CpuMicros(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return -1;
    }
    long long total = 0;
    bool any = false;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        long long nanos = 0;
        if (stat >> nanos) {
            total += nanos;
            any = true;
        }
    }
    closedir(dir);
    return any ? static_cast<long>(total / 1000) : -1;
}

long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_timer PROGRAM [ARG...]\n");
        return 2;
    }
    // A display that has only just started may need a moment before it takes connections.
    Display* display = nullptr;
    for (int i = 0; i < 40 && display == nullptr; ++i) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (display == nullptr) {
        std::fprintf(stderr, "map_timer: no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    long micros = -1;
    long cpu = -1;
    while (micros < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            micros = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - start)
                         .count();
            cpu = CpuMicros(child);
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long peak = PeakResidentKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%ld %ld %ld\n", micros, cpu, peak);
    return 0;
}
