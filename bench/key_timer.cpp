// Starts a program, waits until its window has settled, then presses keys on it through the XTest
// extension, one action at a time, and measures for each the time from the key to the settled
// picture and the frames shown on the way.
// Usage: key_timer ACTIONS PROGRAM [ARG...]
// ACTIONS is a list of actions separated by spaces; an action is a key or a chord of keys joined
// by "+", each an X keysym name ("1", "BackSpace", "equal", "space", "Tab") or "alt" for Alt_L:
// "alt+2" holds Alt while 2 is pressed; "NAME:KEYS" names the action NAME. An action with a
// leading "!" is measured and prints a line "<name> <µs> <intermediate frames>"; the others only bring the program where the next
// measured one starts from. An action after which nothing changed prints -1 for the time.
// Exits 0 once every action was pressed, 1 when the program mapped no window or its window went.
// With KEY_TIMER_TRACE set, every grab goes to the error output; with KEY_TIMER_SHOTS=DIR as
// well, each one is also written there as a PPM picture.
//
// An action's grabs are those answering the reports of drawing on the window or of a change of its
// size from the press on (bench/x_frames.h). It has settled once its picture has not changed for
// kQuiet: the settled picture is the last one, reached at the first report from which every grab
// shows it; the intermediate frames are the other pictures on the way, neither the one before the
// key nor the settled one, a picture of another size being another picture (and a size the window
// took and left again between two grabs one of them). A blinking caret
// starts its phase again on every key and every change of focus, so its next change comes after
// the quiet stretch; the next action waits for the quiet stretch too, so it never meets one.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "x_frames.h"

namespace {

using xframes::Clock;
using xframes::MicrosSince;

// How long a picture must stay as it is to be the settled one.
constexpr auto kQuiet = std::chrono::milliseconds(300);
// The start-up is given at least this long after the map before the first action.
constexpr auto kStartSettle = std::chrono::milliseconds(500);
// A program that has mapped nothing by then, or has ended, is given up (Wine may take a while).
constexpr auto kNoMap = std::chrono::seconds(60);
// An action whose picture still changes after this long is given up as not settled.
constexpr auto kNoSettle = std::chrono::seconds(10);

struct Grab {
    Clock::time_point time;  // when the drawing it shows was reported
    std::uint64_t picture;
};

struct Action {
    std::string text;
    bool measured = false;
    std::vector<KeyCode> keys;  // held in this order, released in the reverse one
};

bool ParseActions(Display* display, const char* list, std::vector<Action>* actions) {
    std::istringstream in(list);
    std::string word;
    while (in >> word) {
        Action action;
        action.measured = word[0] == '!';
        std::string keyText = action.measured ? word.substr(1) : word;
        if (const auto colon = keyText.find(':'); colon != std::string::npos) {
            action.text = keyText.substr(0, colon);
            keyText.erase(0, colon + 1);
        } else {
            action.text = keyText;
        }
        std::istringstream keys(keyText);
        std::string name;
        while (std::getline(keys, name, '+')) {
            const KeySym sym = XStringToKeysym(name == "alt" ? "Alt_L" : name.c_str());
            const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
            if (code == 0) {
                std::fprintf(stderr, "key_timer: no key %s\n", name.c_str());
                return false;
            }
            action.keys.push_back(code);
        }
        actions->push_back(action);
    }
    return true;
}

class Timer {
public:
    Timer(Display* display, xframes::TopLevelWatch& watch) : m_display(display), m_watch(watch) {
        m_trace = std::getenv("KEY_TIMER_TRACE") != nullptr;
        if (const char* shots = std::getenv("KEY_TIMER_SHOTS")) {
            m_shots = shots;
        }
    }

    // Grabs the window on every report until its picture has stayed the same for kQuiet, and not
    // before `notBefore`; false when it kept changing for kNoSettle or the window went.
    bool Settle(Clock::time_point from, Clock::time_point notBefore, std::vector<Grab>* grabs) {
        Clock::time_point changed = from;
        std::uint64_t last = grabs->empty() ? 0 : grabs->back().picture;
        for (;;) {
            const auto now = Clock::now();
            const auto until = std::max(notBefore, changed + kQuiet);
            if (now >= until) {
                return true;
            }
            if (m_watch.gone() || now - from > kNoSettle) {
                return false;
            }
            Clock::time_point time;
            if (m_watch.Next(until, &time) == xframes::TopLevelWatch::Seen::kNothing) {
                continue;
            }
            // A size the window had only between two grabs is a picture of its own, known by
            // its size alone.
            std::vector<std::uint64_t> pictures;
            for (const auto& [width, height] : m_watch.passedSizes()) {
                pictures.push_back(0x5A5A000000000000u | static_cast<std::uint64_t>(width) << 16 |
                                   static_cast<std::uint64_t>(height));
            }
            pictures.push_back(Shoot());
            for (const std::uint64_t picture : pictures) {
                if (m_trace) {
                    std::fprintf(stderr, "%8ld µs %016llx\n", MicrosSince(from, time),
                                 static_cast<unsigned long long>(picture));
                }
                grabs->push_back({time, picture});
                if (picture != last) {
                    changed = time;
                    last = picture;
                }
            }
        }
    }

    // Presses the action's keys and prints its figures when it is measured.
    bool Press(const Action& action) {
        const std::uint64_t before = Shoot();
        if (m_trace) {
            std::fprintf(stderr, "%s (before %016llx)\n", action.text.c_str(),
                         static_cast<unsigned long long>(before));
        }
        const auto pressed = Clock::now();
        for (const KeyCode key : action.keys) {
            XTestFakeKeyEvent(m_display, key, True, CurrentTime);
        }
        for (auto key = action.keys.rbegin(); key != action.keys.rend(); ++key) {
            XTestFakeKeyEvent(m_display, *key, False, CurrentTime);
        }
        XFlush(m_display);
        std::vector<Grab> grabs;
        const bool settled = Settle(pressed, pressed, &grabs);
        if (!action.measured) {
            return !m_watch.gone();
        }
        // The settled picture is reached where the last run of grabs showing it begins.
        std::size_t first = grabs.size();
        while (first > 0 && grabs[first - 1].picture == grabs.back().picture) {
            --first;
        }
        long micros = -1;
        std::set<std::uint64_t> between;
        if (settled && first < grabs.size() && grabs.back().picture != before) {
            micros = MicrosSince(pressed, grabs[first].time);
            for (std::size_t i = 0; i < first; ++i) {
                if (grabs[i].picture != before && grabs[i].picture != grabs.back().picture) {
                    between.insert(grabs[i].picture);
                }
            }
        }
        std::printf("%s %ld %zu\n", action.text.c_str(), micros, between.size());
        std::fflush(stdout);
        return !m_watch.gone();
    }

private:
    std::uint64_t Shoot() {
        if (m_shots.empty()) {
            return m_watch.Grab();
        }
        // Named by their order; the trace gives the picture of each.
        const std::string path = m_shots + "/" + std::to_string(m_shot++) + ".ppm";
        const std::uint64_t picture = xframes::Picture(m_display, m_watch.window(), path.c_str());
        char name[40];
        std::snprintf(name, sizeof name, "-%016llx.ppm", static_cast<unsigned long long>(picture));
        std::rename(path.c_str(), (path.substr(0, path.size() - 4) + name).c_str());
        return picture;
    }

    Display* m_display;
    xframes::TopLevelWatch& m_watch;
    bool m_trace = false;
    std::string m_shots;
    int m_shot = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: key_timer ACTIONS PROGRAM [ARG...]\n");
        return 2;
    }
    int damageEvent = 0;
    Display* display = xframes::OpenDisplay("key_timer", &damageEvent);
    if (display == nullptr) {
        return 2;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "key_timer: the display has no XTEST extension\n");
        return 2;
    }
    std::vector<Action> actions;
    if (!ParseActions(display, argv[1], &actions)) {
        return 2;
    }
    // The pointer waits in a corner, over no window, so that no hover changes a picture.
    XTestFakeMotionEvent(display, DefaultScreen(display), 0,
                         DisplayHeight(display, DefaultScreen(display)) - 1, CurrentTime);
    xframes::TopLevelWatch watch(display, damageEvent);
    const auto start = Clock::now();
    const pid_t child = xframes::Start(argv + 2);
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "key_timer: %s %s\n", argv[2], what);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    };
    while (watch.window() == 0) {
        if (Clock::now() - start > kNoMap || waitpid(child, nullptr, WNOHANG) == child) {
            return fail("mapped no window");
        }
        Clock::time_point time;
        watch.Next(Clock::now() + std::chrono::milliseconds(100), &time);
    }
    // Keys go to the program's window whatever the pointer does.
    XSetInputFocus(display, watch.window(), RevertToParent, CurrentTime);
    XFlush(display);
    Timer timer(display, watch);
    std::vector<Grab> grabs;
    if (!timer.Settle(watch.mapTime(), watch.mapTime() + kStartSettle, &grabs)) {
        return fail("did not settle after its start");
    }
    for (const Action& action : actions) {
        if (!timer.Press(action)) {
            return fail("lost its window");
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
