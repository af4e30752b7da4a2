#include "x_frames.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace xframes {
namespace {

// A window the program has created may be gone before a request about it arrives: such errors
// are expected and ignored.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

long MicrosSince(Clock::time_point start, Clock::time_point t) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(t - start).count());
}

Display* OpenDisplay(const char* tool, int* damageEvent) {
    Display* display = nullptr;
    for (int i = 0; i < 40 && display == nullptr; ++i) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (display == nullptr) {
        std::fprintf(stderr, "%s: no display\n", tool);
        return nullptr;
    }
    int damageError = 0;
    if (!XDamageQueryExtension(display, damageEvent, &damageError)) {
        std::fprintf(stderr, "%s: the display has no DAMAGE extension\n", tool);
        XCloseDisplay(display);
        return nullptr;
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(IgnoreError);
    return display;
}

pid_t Start(char** argv) {
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv);
        _exit(127);
    }
    return child;
}

std::uint64_t Picture(Display* display, Window window, const char* ppmPath) {
    XWindowAttributes attributes;
    if (window == 0 || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable) {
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
    if (ppmPath != nullptr && image->bits_per_pixel == 32) {
        if (std::FILE* out = std::fopen(ppmPath, "wb")) {
            std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
            for (int y = 0; y < image->height; ++y) {
                for (int x = 0; x < image->width; ++x) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                                  static_cast<unsigned char>(pixel >> 8),
                                                  static_cast<unsigned char>(pixel)};
                    std::fwrite(rgb, 1, 3, out);
                }
            }
            std::fclose(out);
        }
    }
    XDestroyImage(image);
    return hash == 0 ? 1 : hash;
}

TopLevelWatch::TopLevelWatch(Display* display, int damageEvent)
    : m_display(display), m_damageEvent(damageEvent) {
    // Creation, map, size and end of every top-level window.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
}

TopLevelWatch::Seen TopLevelWatch::Next(Clock::time_point until, Clock::time_point* time) {
    if (XPending(m_display) == 0) {
        const auto now = Clock::now();
        if (now < until) {
            pollfd p{ConnectionNumber(m_display), POLLIN, 0};
            poll(&p, 1,
                 static_cast<int>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) +
                     1);
        }
        if (XPending(m_display) == 0) {
            return Seen::kNothing;
        }
    }
    Seen seen = Seen::kNothing;
    m_passedSizes.clear();
    // Everything already queued is taken together; a report of drawing dates the batch.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect &&
            m_damages.count(event.xcreatewindow.window) == 0) {
            m_damages[event.xcreatewindow.window] =
                XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && !event.xmap.override_redirect && m_window == 0) {
            m_mapTime = Clock::now();
            m_window = event.xmap.window;
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, m_window, &attributes)) {
                m_width = attributes.width;
                m_height = attributes.height;
            }
            seen = Seen::kMapped;  // whatever is there already
            *time = m_mapTime;
        } else if (m_window == 0) {
            continue;
        } else if (event.type == m_damageEvent + XDamageNotify) {
            if (reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == m_window) {
                seen = seen == Seen::kMapped ? seen : Seen::kDrawn;
                *time = Clock::now();
            }
        } else if (event.type == ConfigureNotify && event.xconfigure.window == m_window &&
                   (event.xconfigure.width != m_width || event.xconfigure.height != m_height)) {
            if (m_sized) {
                m_passedSizes.emplace_back(m_width, m_height);
            }
            m_sized = true;
            m_width = event.xconfigure.width;
            m_height = event.xconfigure.height;
            seen = seen == Seen::kMapped ? seen : Seen::kDrawn;
            *time = Clock::now();
        } else if ((event.type == UnmapNotify && event.xunmap.window == m_window) ||
                   (event.type == DestroyNotify && event.xdestroywindow.window == m_window)) {
            m_gone = true;
        }
    }
    m_sized = false;
    if (seen != Seen::kNothing && m_damages.count(m_window) != 0) {
        XDamageSubtract(m_display, m_damages[m_window], None, None);
    }
    return seen;
}

}  // namespace xframes
