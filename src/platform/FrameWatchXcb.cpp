/*
 * Turns the events of an xcb connection into notices and compositor calls, and answers questions
 * about frames and stacking over the same connection. The constructor asks for what it needs,
 * selects events and sets m_connection last; while that is null, the methods that would talk to
 * the server return at once. Events come through the socket notifier to Drain, which passes each
 * to Handle. A method waiting for a reply can pull events into xcb's queue without the socket
 * becoming readable again, so it posts a Drain beforehand.
 */
#include "platform/FrameWatch.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPoint>
#include <QSocketNotifier>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
// Replies are allocated with malloc and belong to the caller. A failed request gives null, for
// which the deleter is not run.
template <typename T> Reply<T> Owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

} // namespace

FrameWatch::FrameWatch(QWidget* client, Handlers handlers, Connection borrowed)
    : m_borrowed(borrowed.connection != nullptr)
    , m_handlers(std::move(handlers)) {
    if (!client)
        return;
    // Called for its effect: it makes the native window, even on platforms where the watch then
    // stays inactive.
    client->winId();
    // Only where the toolkit itself runs on X11: the offscreen platform answers to no display.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The toolkit's display and screen: DISPLAY, as the toolkit is given no display of its own.
    int screen = borrowed.screen;
    xcb_connection_t* connection = m_borrowed ? borrowed.connection : xcb_connect(nullptr, &screen);
    // xcb_connect gives an object even when it fails, and that object still has to be
    // disconnected.
    if (xcb_connection_has_error(connection)) {
        LetGo(connection);
        return;
    }
    m_client = NativeId(client);
    // Everything asked at once, then the answers: one round trip.
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(screen);
    const auto geometryAsked = xcb_get_geometry(connection, m_client);
    // XFixes wants the version settled before its other requests, so this must stay ahead of the
    // selection request below.
    const auto xfixesAsked = xcb_xfixes_query_version(connection, 5, 0);
    // The 0 has the server make the atom if it does not exist, so the selection can be watched
    // before a compositing manager has ever run.
    const auto selectionAsked =
        xcb_intern_atom(connection, 0, uint16_t(selection.size()), selection.constData());
    const auto stateAsked = xcb_intern_atom(connection, 0, 8, "WM_STATE");
    const Reply<xcb_get_geometry_reply_t> geometry =
        Owned(xcb_get_geometry_reply(connection, geometryAsked, nullptr));
    const Reply<xcb_xfixes_query_version_reply_t> xfixes =
        Owned(xcb_xfixes_query_version_reply(connection, xfixesAsked, nullptr));
    const Reply<xcb_intern_atom_reply_t> atom =
        Owned(xcb_intern_atom_reply(connection, selectionAsked, nullptr));
    const Reply<xcb_intern_atom_reply_t> state =
        Owned(xcb_intern_atom_reply(connection, stateAsked, nullptr));
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xfixes_id);
    // No events are selected yet, so a borrowed connection is given up with its event masks
    // unchanged.
    if (!geometry || !xfixes || !atom || !state || !extension || !extension->present) {
        LetGo(connection);
        return;
    }
    m_root = geometry->root;
    m_compositorSelection = atom->atom;
    m_windowState = state->atom;
    // The server assigns each extension its range of event numbers, so this one is known only at
    // run time.
    m_selectionEvent = uint8_t(extension->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    // The frame's moves and restacking, and every other top-level window's, come as the root's
    // substructure; the client's own reparenting, mapping and moves inside its frame as its structure.
    const uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Event masks are kept per connection: this replaces what this connection had selected on the
    // window and leaves the toolkit's own selection alone.
    xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &substructure);
    const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, m_client, XCB_CW_EVENT_MASK, &structure);
    xcb_xfixes_select_selection_input(connection, m_root, m_compositorSelection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(connection);
    m_connection = connection;
    m_readable =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    // The notifier is also the context object, so the lambda and its this pointer go when the
    // notifier does.
    QObject::connect(m_readable.get(), &QSocketNotifier::activated, m_readable.get(), [this] { Drain(); });
}

FrameWatch::~FrameWatch() {
    // Goes first, while the descriptor is still open; it also cancels any Drain that DrainSoon has
    // posted, since those calls are bound to it.
    m_readable.reset();
    if (m_connection && m_borrowed) {
        // The connection stays open: nothing should queue notices on it that nobody reads any more.
        const uint32_t none = 0;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &none);
        xcb_change_window_attributes(m_connection, m_client, XCB_CW_EVENT_MASK, &none);
        xcb_xfixes_select_selection_input(m_connection, m_root, m_compositorSelection, 0);
        xcb_flush(m_connection);
    }
    if (m_connection)
        LetGo(m_connection);
}

void FrameWatch::LetGo(xcb_connection_t* connection) const {
    if (!m_borrowed)
        xcb_disconnect(connection);
}

// Only a null widget gives 0. winId is not const, hence the cast, because it makes a native window
// where there is none.
uint32_t FrameWatch::NativeId(const QWidget* window) {
    return window ? uint32_t(const_cast<QWidget*>(window)->winId()) : 0;
}

// Climbs from the client to the ancestor that is a child of the root. With client C in W in F, the
// queries give W, F and then the root, so F is the frame; a client directly under the root is its
// own frame. A failed answer on the way, as when a window has gone, returns the empty frame.
WindowFrame FrameWatch::FindFrame() {
    WindowFrame frame;
    if (!m_connection)
        return frame;
    DrainSoon();
    xcb_window_t window = m_client;
    for (;;) {
        const xcb_query_tree_cookie_t treeAsked = xcb_query_tree(m_connection, window);
        // The number of the first request, not of a later one: a change during the climb may be
        // missing from the answers, so its notice must still get through Handle.
        if (window == m_client)
            m_lookedUpFrom = treeAsked.sequence;
        const Reply<xcb_query_tree_reply_t> tree =
            Owned(xcb_query_tree_reply(m_connection, treeAsked, nullptr));
        if (!tree)
            return frame;
        if (tree->parent == m_root || tree->parent == XCB_WINDOW_NONE)
            break;
        window = tree->parent;
    }
    // The client's place is taken inside its frame, not on the screen: a window manager may move the
    // frame between two of these answers, and the client's place on the screen read before the frame's
    // own would leave the two apart for as long as the frame is followed.
    const auto attributesAsked = xcb_get_window_attributes(m_connection, m_client);
    // Asks for one 32-bit unit, the state itself, which is all that is read below.
    const auto stateAsked = xcb_get_property(m_connection, 0, m_client, m_windowState, m_windowState, 0, 1);
    const auto geometryAsked = xcb_get_geometry(m_connection, window);
    const auto insideAsked = xcb_translate_coordinates(m_connection, m_client, window, 0, 0);
    const Reply<xcb_get_window_attributes_reply_t> attributes =
        Owned(xcb_get_window_attributes_reply(m_connection, attributesAsked, nullptr));
    const Reply<xcb_get_property_reply_t> state =
        Owned(xcb_get_property_reply(m_connection, stateAsked, nullptr));
    const Reply<xcb_get_geometry_reply_t> geometry =
        Owned(xcb_get_geometry_reply(m_connection, geometryAsked, nullptr));
    const Reply<xcb_translate_coordinates_reply_t> inside =
        Owned(xcb_translate_coordinates_reply(m_connection, insideAsked, nullptr));
    if (!attributes || !geometry || !inside)
        return frame;
    // ICCCM's IconicState: minimised, though some window managers leave the window mapped.
    constexpr uint32_t Iconic = 3;
    // A client without the property yields a value of length 0 and counts as not minimised; the
    // length test also keeps the read inside the reply.
    const bool iconic = state && xcb_get_property_value_length(state.get()) >= 4 &&
                        *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) == Iconic;
    frame.window = window;
    // The frame's place is its border's outer corner, as its moves are told; what it holds starts
    // inside the border.
    frame.position = QPoint(geometry->x, geometry->y);
    // With the frame at (100, 50), a border of 1 and the client at (4, 24) inside it, the client
    // is at (105, 75).
    frame.clientPosition = frame.position + QPoint(geometry->border_width + inside->dst_x,
                                                   geometry->border_width + inside->dst_y);
    // Viewable means that the ancestors are mapped too, so a mapped client in an unmapped frame
    // does not count.
    frame.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE && !iconic;
    return frame;
}

void FrameWatch::StackBelow(QWidget* window, uint32_t sibling) const {
    if (!m_connection || !window || !sibling)
        return;
    DrainSoon();
    // The values must stand in the order of their mask bits, sibling before stack mode.
    const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    xcb_configure_window(m_connection, NativeId(window),
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    // The answer itself is of no interest. The server handles a connection's requests in order, so
    // once this reply is here the restacking has been carried out.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

bool FrameWatch::CompositorRunning() const {
    if (!m_connection)
        return false;
    DrainSoon();
    const Reply<xcb_get_selection_owner_reply_t> owner = Owned(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, m_compositorSelection), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

void FrameWatch::Place(QWidget* window, QPoint place) const {
    if (!m_connection || !window)
        return;
    // Negative places survive the cast: -10 travels as 0xFFFFFFF6 and the server reads it as -10
    // again.
    const uint32_t values[] = {uint32_t(place.x()), uint32_t(place.y())};
    xcb_configure_window(m_connection, NativeId(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(m_connection);
}

StackedAgainst FrameWatch::Stacking(QWidget* window, uint32_t sibling) const {
    if (!m_connection || !window)
        return StackedAgainst::Unknown;
    DrainSoon();
    const Reply<xcb_query_tree_reply_t> tree =
        Owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!tree)
        return StackedAgainst::Unknown;
    // The children come bottom first.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const xcb_window_t id = NativeId(window);
    // A window that is not among the root's children gives count here, which the test below turns
    // into Unknown.
    const int at = int(std::find(children, children + count, id) - children);
    const int siblingAt = int(std::find(children, children + count, sibling) - children);
    if (at == count || siblingAt == count)
        return StackedAgainst::Unknown;
    if (at > siblingAt)
        return StackedAgainst::Above;
    // With the sibling at index 4, a window at 3 is directly below it and one at 2 is further
    // below.
    return at + 1 == siblingAt ? StackedAgainst::DirectlyBelow : StackedAgainst::FurtherBelow;
}

// Needs m_readable, so callers check m_connection first. Queued rather than called directly, so
// that no handler runs in the middle of a look-up.
void FrameWatch::DrainSoon() const {
    QMetaObject::invokeMethod(
        m_readable.get(), [this] { const_cast<FrameWatch*>(this)->Drain(); }, Qt::QueuedConnection);
}

void FrameWatch::Drain() {
    if (!m_connection)
        return;
    // Polling does not block. It has to go on until null, as events already in xcb's queue do not
    // wake the notifier.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        Handle(event);
        std::free(event);
    }
}

void FrameWatch::Handle(const void* message) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, so it is masked off to get the plain type.
    const uint8_t type = event->response_type & 0x7F;
    if (type == m_selectionEvent) {
        const auto* owner = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        if (owner->selection == m_compositorSelection && m_handlers.compositor)
            m_handlers.compositor(owner->owner != XCB_WINDOW_NONE);
        return;
    }
    // Synthetic notices come from the window manager, in other coordinates; the server's own follow.
    if (!m_handlers.notice || (event->response_type & 0x80) != 0)
        return;
    // A client that is a direct child of the root matches both the root's and its own selection,
    // so one change to it can arrive here twice.
    WindowNotice notice;
    switch (type) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        // The position is relative to the parent: on the screen for a child of the root, inside
        // the frame for a reparented client.
        notice = {WindowNotice::Kind::Configured, e->window, QPoint(e->x, e->y), e->above_sibling, 0};
        break;
    }
    case XCB_MAP_NOTIFY:
        notice = {WindowNotice::Kind::Mapped,
                  reinterpret_cast<const xcb_map_notify_event_t*>(event)->window,
                  {},
                  0,
                  0};
        break;
    case XCB_UNMAP_NOTIFY:
        notice = {WindowNotice::Kind::Unmapped,
                  reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window,
                  {},
                  0,
                  0};
        break;
    case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        notice = {WindowNotice::Kind::Reparented, e->window, {}, 0, e->parent};
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // The mask reports changes to every property of the client, such as its title; only the
        // window state matters here.
        if (e->atom != m_windowState)
            return;
        notice = {WindowNotice::Kind::StateChanged, e->window, {}, 0, 0};
        break;
    }
    case XCB_DESTROY_NOTIFY:
        notice = {WindowNotice::Kind::Destroyed,
                  reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window,
                  {},
                  0,
                  0};
        break;
    // Errors of unchecked requests also end here, as xcb delivers them in the event queue with
    // type 0.
    default:
        return;
    }
    // An event bears the number of the last request the server had done when it sent it: one from before
    // the last look-up's first request was sent before the look-up, which saw what it tells.
    const bool beforeLookUp = m_lookedUpFrom != 0 && int32_t(event->full_sequence - m_lookedUpFrom) < 0;
    // Notices of the frame and of other windows pass even when older, since the look-up reads no
    // stacking order that could replace them.
    if (notice.window == m_client && beforeLookUp)
        return;
    m_handlers.notice(notice);
}
