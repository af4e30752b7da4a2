// What the frame timers share: a connection to the X display, and a watch on the top-level
// windows of a program they start, which learns of every drawing on the program's window from the
// X DAMAGE extension (never by polling) and of every change of its size from the server's
// structure events, and reads the window's pixels back as a hash.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace xframes {

using Clock = std::chrono::steady_clock;

long MicrosSince(Clock::time_point start, Clock::time_point t);

// The display of DISPLAY, waited for a moment if it has only just started; nullptr (with a line
// on the error output naming `tool`) when there is none or it has no DAMAGE extension.
Display* OpenDisplay(const char* tool, int* damageEvent);

// Starts argv[0] with its arguments; the child's pid.
pid_t Start(char** argv);

// A hash of the window's pixels and size (FNV-1a over the rows), so a picture of another size is
// another picture; 0 when it cannot be read. With a path, the pixels are also written there as a
// PPM picture, for a look at what was measured.
std::uint64_t Picture(Display* display, Window window, const char* ppmPath = nullptr);

// Watches the top-level windows created from now on. The first one mapped that is not
// override-redirect is the program's window.
class TopLevelWatch {
public:
    enum class Seen { kNothing, kMapped, kDrawn };

    TopLevelWatch(Display* display, int damageEvent);

    // Takes every event already queued, or waits for one until `until` when none is. kMapped on
    // the batch that maps the window; kDrawn when the mapped window was drawn on or changed its
    // size, `time` then being when the batch's last such report was read. Taken reports are
    // subtracted, so that the next drawing is reported again.
    Seen Next(Clock::time_point until, Clock::time_point* time);

    Window window() const { return m_window; }
    Clock::time_point mapTime() const { return m_mapTime; }
    // The sizes the window had in the last batch before a later one of the same batch replaced
    // them: shown on the server, gone before any grab could see them.
    const std::vector<std::pair<int, int>>& passedSizes() const { return m_passedSizes; }
    // The window has been unmapped or destroyed since its map.
    bool gone() const { return m_gone; }
    std::uint64_t Grab() const { return Picture(m_display, m_window); }

private:
    Display* m_display;
    int m_damageEvent;
    std::map<Window, Damage> m_damages;
    Window m_window = 0;
    Clock::time_point m_mapTime;
    int m_width = 0;
    int m_height = 0;
    bool m_gone = false;
    std::vector<std::pair<int, int>> m_passedSizes;
    bool m_sized = false;  // the batch has changed the size already
};

}  // namespace xframes
