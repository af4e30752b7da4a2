// Starts a program and measures, on the X display:
// - the time from exec to the first top-level window it maps, and the processor time its threads
//   had used by then;
// - the time from exec to its first complete frame: the first moment the window's pixels equal
//   its settled picture;
// - the process's peak resident memory once the window has settled, and its proportional share
//   of its resident memory then (pages shared with other processes counted in part).
// Prints "<map µs> <frame µs> <CPU µs> <peak KiB> <Pss KiB>" (CPU -1 where the kernel keeps no
// per-thread run times, frame -1 where no drawing matched, Pss -1 where the kernel gives none)
// and ends the program.
// Usage: map_timer PROGRAM [ARG...]; with MAP_TIMER_TRACE set, every grab goes to the error output.
//
// The drawing is learnt from the X DAMAGE extension, never by polling: every top-level window the
// program creates gets a damage object, and each report of drawing on the mapped window or of a
// change of its size (the ones already queued taken together) is answered with a grab of its
// pixels, of which only a hash is kept (bench/x_frames.h). The window is watched for kSettle
// after the map; the settled picture is its last one and any picture shown during the final
// kSettledWindow, so that both phases of a blinking caret count as settled. The first complete
// frame is the first report whose grab is a settled picture.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "x_frames.h"

namespace {

using xframes::Clock;
using xframes::MicrosSince;

// How long the window is watched after its map, and the final stretch of that whose pictures all
// count as settled (a caret blinks every half second or so, so both of its phases show in it).
constexpr auto kSettle = std::chrono::milliseconds(2500);
constexpr auto kSettledWindow = std::chrono::milliseconds(1200);
// A program that has mapped nothing by then, or has ended, is given up.
constexpr auto kNoMap = std::chrono::seconds(30);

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

// The value in KiB of the line that starts with `key` in a /proc file of the process.
long ProcKiB(pid_t pid, const char* file, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(key.size()));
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
    int damageEvent = 0;
    Display* display = xframes::OpenDisplay("map_timer", &damageEvent);
    if (display == nullptr) {
        return 2;
    }
    xframes::TopLevelWatch watch(display, damageEvent);
    const auto start = Clock::now();
    const pid_t child = xframes::Start(argv + 1);
    long cpu = -1;
    struct Grab {
        Clock::time_point time;  // when the drawing it shows was reported
        std::uint64_t picture;
    };
    std::vector<Grab> grabs;
    for (;;) {
        const auto now = Clock::now();
        const bool mapped = watch.window() != 0;
        if (mapped && now - watch.mapTime() >= kSettle) {
            break;
        }
        if (!mapped && (now - start > kNoMap || waitpid(child, nullptr, WNOHANG) == child)) {
            std::fprintf(stderr, "map_timer: %s mapped no window\n", argv[1]);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        // Waits for the server at most until the watch ends (or a while for the map).
        Clock::time_point time;
        const auto seen = watch.Next(
            mapped ? watch.mapTime() + kSettle : now + std::chrono::milliseconds(100), &time);
        if (seen == xframes::TopLevelWatch::Seen::kMapped) {
            cpu = CpuMicros(child);
        }
        if (seen != xframes::TopLevelWatch::Seen::kNothing) {
            grabs.push_back({time, watch.Grab()});
        }
    }
    // The settled pictures: the last one, and every one shown in the final stretch.
    std::set<std::uint64_t> settled = {watch.Grab()};
    settled.erase(0);
    for (const Grab& grab : grabs) {
        if (watch.mapTime() + kSettle - grab.time <= kSettledWindow && grab.picture != 0) {
            settled.insert(grab.picture);
        }
    }
    if (std::getenv("MAP_TIMER_TRACE") != nullptr) {
        for (const Grab& grab : grabs) {
            std::fprintf(stderr, "%8ld µs %016llx%s\n", MicrosSince(start, grab.time),
                         static_cast<unsigned long long>(grab.picture),
                         settled.count(grab.picture) ? " settled" : "");
        }
    }
    long frame = -1;
    for (const Grab& grab : grabs) {
        if (settled.count(grab.picture) != 0) {
            frame = MicrosSince(start, grab.time);
            break;
        }
    }
    const long peak = ProcKiB(child, "status", "VmHWM:");
    const long pss = ProcKiB(child, "smaps_rollup", "Pss:");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%ld %ld %ld %ld %ld\n", MicrosSince(start, watch.mapTime()), frame, cpu, peak,
                pss);
    return 0;
}
