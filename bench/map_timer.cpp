// Starts a program and measures, on the X display:
// - the time from exec to the first top-level window it maps, and the processor time its threads
//   had used by then;
// - the time from exec to its first complete frame: the first moment the window's pixels equal
//   its settled picture;
// - the process's peak resident memory once the window has settled.
// Prints "<map µs> <frame µs> <CPU µs> <peak KiB>" (CPU -1 where the kernel keeps no per-thread
// run times, frame -1 where no drawing matched) and ends the program.
// Usage: map_timer PROGRAM [ARG...]; with MAP_TIMER_TRACE set, every grab goes to the error output.
//
// The drawing is learnt from the X DAMAGE extension, never by polling: every top-level window the
// program creates gets a damage object, and each report of drawing on the mapped window (the ones
// already queued taken together) is answered with a grab of its pixels, of which only a hash is
// kept. The window is watched for kSettle after the map; the settled picture is its last one and
// any picture shown during the final kSettledWindow, so that both phases of a blinking caret count
// as settled. The first complete frame is the first report whose grab is a settled picture.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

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

// A window the program has created may be gone before a request about it arrives: such errors
// are expected and ignored.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// A hash of the window's pixels and size (FNV-1a over the rows); 0 when it cannot be read.
std::uint64_t Picture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return 0;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    std::uint64_t hash = 1469598103934665603u;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211u; };
    for (const int size : {attributes.width, attributes.height}) {
        for (int shift = 0; shift < 32; shift += 8) {
            mix(static_cast<unsigned char>(size >> shift));
        }
    }
    const int rowBytes = image->width * image->bits_per_pixel / 8;
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                          static_cast<long>(y) * image->bytes_per_line;
        for (int x = 0; x < rowBytes; ++x) {
            mix(row[x]);
        }
    }
    XDestroyImage(image);
    return hash == 0 ? 1 : hash;
}

long MicrosSince(Clock::time_point start, Clock::time_point t) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(t - start).count());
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
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "map_timer: the display has no DAMAGE extension\n");
        return 2;
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    std::map<Window, Damage> damages;  // every top-level window the program has created
    Window mapped = 0;
    Clock::time_point mapTime;
    long cpu = -1;
    struct Grab {
        Clock::time_point time;  // when the drawing it shows was reported
        std::uint64_t picture;
    };
    std::vector<Grab> grabs;
    const int fd = ConnectionNumber(display);
    for (;;) {
        const auto now = Clock::now();
        if (mapped != 0 && now - mapTime >= kSettle) {
            break;
        }
        if (mapped == 0 && (now - start > kNoMap || waitpid(child, nullptr, WNOHANG) == child)) {
            std::fprintf(stderr, "map_timer: %s mapped no window\n", argv[1]);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        if (XPending(display) == 0) {
            // Wait for the server, at most until the watch ends (or a while for the map).
            const auto until =
                mapped != 0 ? mapTime + kSettle : now + std::chrono::milliseconds(100);
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1,
                 static_cast<int>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) +
                     1);
            continue;
        }
        bool drawn = false;
        Clock::time_point drawnTime;
        // Everything already queued is taken together; a report of drawing dates the grab.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect &&
                damages.count(event.xcreatewindow.window) == 0) {
                damages[event.xcreatewindow.window] =
                    XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && !event.xmap.override_redirect && mapped == 0) {
                mapTime = Clock::now();
                mapped = event.xmap.window;
                cpu = CpuMicros(child);
                drawn = true;  // whatever is there already
                drawnTime = mapTime;
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (mapped != 0 && notify.drawable == mapped) {
                    drawn = true;
                    drawnTime = Clock::now();
                }
            }
        }
        if (drawn) {
            // Taken as reported, so the next drawing is reported again.
            XDamageSubtract(display, damages.count(mapped) ? damages[mapped] : None, None, None);
            grabs.push_back({drawnTime, Picture(display, mapped)});
        }
    }
    // The settled pictures: the last one, and every one shown in the final stretch.
    std::set<std::uint64_t> settled = {Picture(display, mapped)};
    settled.erase(0);
    for (const Grab& grab : grabs) {
        if (mapTime + kSettle - grab.time <= kSettledWindow && grab.picture != 0) {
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
    const long peak = PeakResidentKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%ld %ld %ld %ld\n", MicrosSince(start, mapTime), frame, cpu, peak);
    return 0;
}
