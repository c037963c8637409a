/*
 * Follows top-level windows through X events and works out when the child's window has been drawn
 * whole. pump() reads events and checks that the child lives, and handle() turns them into the
 * state kept in m_windows. Creation attaches a DAMAGE object, mapping resets the coverage, and
 * each damage rectangle of the child's mapped windows marks pixels until none is left.
 * waitForFirstPaint() must succeed first: it picks the measured window that the damage handler and
 * the pointer calls rely on.
 */
#include "DisplayObserver.h"

#include "../ServerTime.h"
#include "Child.h"

#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <xcb/damage.h>
#include <xcb/xtest.h>

namespace {

// xcb hands out replies and events as malloc'ed memory that the caller frees. A null reply is fine
// here, since free ignores null.
template <typename T> struct Freed {
    T* reply;
    ~Freed() { std::free(reply); }
};

// Errors the server sends about windows that went away before their DAMAGE object was made, or while
// a property was read: a short-lived window of the child's, nothing the measurement depends on. A window
// without pixels (input-only, such as the one a session bus launched on demand puts on the display) cannot
// be watched either.
bool WindowWentAway(const xcb_generic_error_t* error) {
    return error->error_code == XCB_WINDOW || error->error_code == XCB_DRAWABLE ||
           error->error_code == XCB_MATCH;
}

} // namespace

// The comparisons are strict, so rectangles that only touch do not intersect: x 0 with width 10
// against x 10 fails on 10 < 10.
bool DisplayObserver::Rect::intersects(const Rect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
}

DisplayObserver::DisplayObserver() {
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        const char* display = std::getenv("DISPLAY");
        throw std::runtime_error(std::string("cannot reach the display ") + (display ? display : "(unset)"));
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // xcb_connect gave the number of the screen that the display name selects; the iterator has to
    // be stepped to it.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_resourceMask = xcb_get_setup(m_connection)->resource_id_mask;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!damage || !damage->present)
        throw std::runtime_error("the display server has no DAMAGE extension");
    if (!xtest || !xtest->present)
        throw std::runtime_error("the display server has no XTEST extension");
    // The server assigns extension event numbers at run time, so the code handle() compares with
    // is built from the reported base.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // DAMAGE answers nothing before its version has been agreed on.
    Freed<xcb_damage_query_version_reply_t> version{xcb_damage_query_version_reply(
        m_connection,
        xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr)};
    if (!version.reply)
        throw std::runtime_error("the display server refused the DAMAGE version");

    static const char pidName[] = "_NET_WM_PID";
    Freed<xcb_intern_atom_reply_t> atom{xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, sizeof pidName - 1, pidName), nullptr)};
    if (!atom.reply)
        throw std::runtime_error("cannot name _NET_WM_PID");
    m_pidAtom = atom.reply->atom;

    // On the root window this mask brings the create, destroy, map and unmap events of its direct
    // children, which are the top-level windows.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

DisplayObserver::~DisplayObserver() {
    xcb_disconnect(m_connection);
}

void DisplayObserver::track(xcb_window_t id, double at) {
    Window& window = m_windows[id];
    window.createdAt = at;
    // emplace keeps an existing entry, so the client's first window stays recorded. With a mask of
    // 0x1FFFFF, window 0x2400007 belongs to client 0x2400000.
    m_clientFirstWindow.emplace(id & ~m_resourceMask, at);
    window.damage = xcb_generate_id(m_connection);
    // The raw level reports each rectangle as it is drawn. The other levels hold back reports for
    // damage already noted until it is subtracted, which is not done here.
    xcb_damage_create(m_connection, window.damage, id, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    xcb_flush(m_connection);
}

// Begins a new count for a window of this size. Every pixel starts as covered, then those inside
// the outline are opened again and counted in `uncovered`. Without a shape reply the whole
// rectangle has to be drawn.
void DisplayObserver::startCoverage(xcb_window_t id, Window& window, int width, int height) {
    window.width = width;
    window.height = height;
    window.drawnAt = 0;
    // A shaped window is drawn whole when its outline is: what lies outside is never drawn. An unshaped
    // window's outline is its rectangle.
    window.covered.assign(size_t(width) * size_t(height), 1);
    window.uncovered = 0;
    Freed<xcb_shape_get_rectangles_reply_t> shape{xcb_shape_get_rectangles_reply(
        m_connection, xcb_shape_get_rectangles(m_connection, id, XCB_SHAPE_SK_BOUNDING), nullptr)};
    if (!shape.reply) {
        std::fill(window.covered.begin(), window.covered.end(), 0);
        window.uncovered = long(width) * height;
        return;
    }
    const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(shape.reply);
    const int count = xcb_shape_get_rectangles_rectangles_length(shape.reply);
    for (int i = 0; i < count; ++i) {
        const xcb_rectangle_t& r = rectangles[i];
        // Outline rectangles may reach beyond the window, so they are clipped to keep the indices
        // inside `covered`.
        const int left = std::max<int>(r.x, 0);
        const int top = std::max<int>(r.y, 0);
        const int right = std::min(r.x + r.width, width);
        const int bottom = std::min(r.y + r.height, height);
        for (int y = top; y < bottom; ++y) {
            uint8_t* row = window.covered.data() + size_t(y) * size_t(width);
            for (int x = left; x < right; ++x) {
                // Adds 1 only while the pixel is still marked covered, so a pixel in two
                // overlapping rectangles is counted once.
                window.uncovered += row[x];
                row[x] = 0;
            }
        }
    }
}

// Marks the part of `area` inside the window as drawn. `uncovered` stays equal to the number of
// zero bytes: a pixel at 0 lowers it by 1, one already at 1 by 0, so repeated drawing does not
// count twice.
void DisplayObserver::cover(Window& window, const Rect& area) {
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, window.width);
    const int bottom = std::min(area.y + area.height, window.height);
    for (int y = top; y < bottom; ++y) {
        uint8_t* row = window.covered.data() + size_t(y) * size_t(window.width);
        for (int x = left; x < right; ++x) {
            window.uncovered -= 1 - row[x];
            row[x] = 1;
        }
    }
}

// Gives 0 when the property is missing, has another format or is too short; 0 matches no child's
// pid. The call waits for the server's answer.
uint32_t DisplayObserver::windowPid(xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    Freed<xcb_get_property_reply_t> property{xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), &error)};
    std::free(error);
    if (!property.reply || property.reply->format != 32 || xcb_get_property_value_length(property.reply) < 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(property.reply));
}

void DisplayObserver::handle(const Child& child, xcb_generic_event_t* event) {
    // The top bit only marks events that another client sent, so it is masked off. Type 0 is an
    // error, not an event.
    const uint8_t type = event->response_type & 0x7F;
    if (type == 0) {
        const auto* error = reinterpret_cast<xcb_generic_error_t*>(event);
        if (!WindowWentAway(error))
            throw std::runtime_error("the display server reported error " +
                                     std::to_string(error->error_code));
        return;
    }
    if (type == XCB_CREATE_NOTIFY) {
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == m_root)
            track(created->window, MonotonicSeconds());
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        m_windows.erase(destroyed->window);
        // Forgetting the measured window makes pointAt() throw instead of using a dead id.
        if (destroyed->window == m_measured)
            m_measured = 0;
    } else if (type == XCB_MAP_NOTIFY) {
        const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        const auto found = m_windows.find(mapped->window);
        if (found == m_windows.end())
            return;
        found->second.mapped = true;
        found->second.mappedAt = MonotonicSeconds();
        // Qt names the owner of each of its windows before mapping it.
        found->second.owner = windowPid(mapped->window);
        // Drawing from an earlier mapping must not count. The empty `covered` makes the next
        // damage report start the coverage afresh.
        found->second.covered.clear();
        found->second.uncovered = 0;
        found->second.drawnAt = 0;
    } else if (type == XCB_UNMAP_NOTIFY) {
        const auto* unmapped = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
        const auto found = m_windows.find(unmapped->window);
        if (found != m_windows.end())
            found->second.mapped = false;
    } else if (type == m_damageEvent) {
        const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        // Taken before startCoverage(), which waits for the server: when the stamp is unusable,
        // DrawnAt falls back to the present moment, and that wait would be added to it.
        const double at = ServerTime::DrawnAt(damaged->timestamp);
        const auto found = m_windows.find(damaged->drawable);
        if (found == m_windows.end() || !found->second.mapped || found->second.owner != uint32_t(child.pid()))
            return;
        Window& window = found->second;
        const Rect area{damaged->area.x, damaged->area.y, damaged->area.width, damaged->area.height};
        // The first report after a map, or a change of size, restarts the coverage, so what was
        // drawn at the old size is dropped. The current rectangle is then counted at the new size.
        if (window.width != damaged->geometry.width || window.height != damaged->geometry.height ||
            window.covered.empty())
            startCoverage(damaged->drawable, window, damaged->geometry.width, damaged->geometry.height);
        cover(window, area);
        // Zero means not yet drawn whole; later repaints leave the first moment in place.
        if (window.uncovered == 0 && window.drawnAt == 0)
            window.drawnAt = at;
        if (damaged->drawable == m_measured && m_onDamage)
            m_onDamage(area, at);
    }
}

// The queue is emptied before poll, because xcb may have read events from the socket while waiting
// for a reply, and poll would not see those. An ended child or a broken connection throws, so
// false means only that the time ran out.
bool DisplayObserver::pump(const Child& child, double deadline, const std::function<bool()>& done) {
    pollfd sources[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {child.exitFd(), POLLIN, 0}};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const Freed<xcb_generic_event_t> owned{event};
            handle(child, event);
            if (done && done())
                return true;
        }
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("the connection to the display server broke");
        child.checkAlive();
        const double left = deadline - MonotonicSeconds();
        if (left <= 0)
            return false;
        // The cast cuts fractions, so 0.4 ms left would become a timeout of 0 and spin; adding 1
        // makes it 1 ms. The child's pidfd wakes the wait early when it ends.
        poll(sources, 2, int(left * 1000) + 1);
    }
}

DisplayObserver::Phases DisplayObserver::waitForFirstPaint(const Child& child, int width, int height,
                                                           double timeoutSeconds) {
    Phases phases;
    const auto whole = [&] {
        for (auto& [id, window] : m_windows) {
            // Width and height come from damage reports, so a window without any does not match.
            // The check for an empty `covered` matters after a new map, when `uncovered` is 0
            // although nothing has been drawn yet.
            if (window.mapped && window.owner == uint32_t(child.pid()) && window.width == width &&
                window.height == height && !window.covered.empty() && window.uncovered == 0) {
                m_measured = id;
                phases.drawn = window.drawnAt;
                phases.created = window.createdAt;
                phases.mapped = window.mappedAt;
                phases.connected = m_clientFirstWindow.at(id & ~m_resourceMask);
                return true;
            }
        }
        return false;
    };
    m_measured = 0;
    // Events of this start are not read before this call: the clients seen earlier have ended.
    m_clientFirstWindow.clear();
    // The timeout runs from the child's start, not from this call.
    if (!pump(child, child.startedAt() + timeoutSeconds, whole))
        throw std::runtime_error("no " + std::to_string(width) + "x" + std::to_string(height) +
                                 " window of the child was drawn whole within " +
                                 std::to_string(int(timeoutSeconds)) + " s");
    return phases;
}

// With no `done` test, pump() runs until the time is up, and its false result is the normal end.
// The handler is set only for this span and is called from handle().
void DisplayObserver::watch(const Child& child, double seconds, const DamageHandler& onDamage) {
    m_onDamage = onDamage;
    pump(child, MonotonicSeconds() + seconds, {});
    m_onDamage = {};
}

void DisplayObserver::pointAt(int x, int y) {
    if (!m_measured)
        throw std::runtime_error("no window to point at");
    // XTEST moves the pointer in root coordinates, so the window's point is translated at the time
    // of the call, wherever the window is then.
    Freed<xcb_translate_coordinates_reply_t> place{xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, m_measured, m_root, int16_t(x), int16_t(y)),
        nullptr)};
    if (!place.reply)
        throw std::runtime_error("the measured window has no place on the screen");
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, place.reply->dst_x,
                        place.reply->dst_y, 0);
    xcb_flush(m_connection);
}

// The click lands wherever the pointer is, so pointAt() comes first. Press and release are queued
// and sent by one flush.
void DisplayObserver::clickLeft() {
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
}
