#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <xcb/xcb.h>

class Child;

/// Watches the display server as a desktop would see a program start: every top-level window gets a
/// DAMAGE object the moment it is created, so the server reports each rectangle drawn into it. A window
/// counts as painted when the rectangles reported since it was mapped cover all of it. It also drives
/// the pointer through XTEST, as a user's hand would.
class DisplayObserver {
public:
    /// Connects to $DISPLAY; throws when the server cannot be reached or lacks DAMAGE or XTEST.
    DisplayObserver();
    ~DisplayObserver();
    DisplayObserver(const DisplayObserver&) = delete;
    DisplayObserver& operator=(const DisplayObserver&) = delete;

    struct Rect {
        int x, y, width, height;
        bool intersects(const Rect& other) const;
    };
    /// Called for each rectangle drawn into the measured window, in window coordinates, with the moment
    /// the server drew it.
    using DamageHandler = std::function<void(const Rect& area, double at)>;

    /// The moments (CLOCK_MONOTONIC seconds) a start went through, as the display server saw them.
    struct Phases {
        /// The first window the child's connection made: the toolkit makes a hidden one of its own while
        /// it connects, long before the program's first window.
        double connected = 0;
        double created = 0; ///< The measured window was made,
        double mapped = 0;  ///< shown (its last map before it was drawn whole),
        double drawn = 0;   ///< and drawn whole.
    };
    /// Waits until a mapped top-level window of `child`, `width` × `height`, is drawn whole, and returns
    /// the moments of its start, up to the drawing that completed it. Throws on a timeout or when the
    /// child ends first. That window becomes the measured one.
    Phases waitForFirstPaint(const Child& child, int width, int height, double timeoutSeconds);
    /// Lets the server's reports flow for `seconds`, passing the measured window's damage to `onDamage`;
    /// throws when the child ends meanwhile.
    void watch(const Child& child, double seconds, const DamageHandler& onDamage = {});
    /// Moves the pointer to the measured window's point (x, y), and presses and releases the left button
    /// there when asked.
    void pointAt(int x, int y);
    void clickLeft();

private:
    struct Window {
        uint32_t damage = 0;
        double createdAt = 0;
        double mappedAt = 0;
        double drawnAt = 0; ///< When it was first drawn whole since it was mapped.
        bool mapped = false;
        uint32_t owner = 0; ///< The process that mapped it, from _NET_WM_PID.
        int width = 0;
        int height = 0;
        std::vector<uint8_t> covered; ///< One byte a pixel, since the window was mapped.
        long uncovered = 0;
    };

    /// Handles every event until `deadline`, or until `done` says so after an event; false on the deadline.
    bool pump(const Child& child, double deadline, const std::function<bool()>& done);
    void handle(const Child& child, xcb_generic_event_t* event);
    void track(xcb_window_t window, double at);
    void startCoverage(xcb_window_t id, Window& window, int width, int height);
    void cover(Window& window, const Rect& area);
    uint32_t windowPid(xcb_window_t window);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    /// The bits of a resource's name that a client chooses; the rest name the client.
    uint32_t m_resourceMask = 0;
    /// When each client seen since the last start made its first top-level window, by the bits that name
    /// the client.
    std::map<uint32_t, double> m_clientFirstWindow;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_pidAtom = 0;
    std::map<xcb_window_t, Window> m_windows;
    xcb_window_t m_measured = 0;
    DamageHandler m_onDamage;
};
