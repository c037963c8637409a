#include "platform/FirstFrame.h"

#include "platform/FirstFrameMemory.h"
#include "platform/Memory.h"
#include "platform/XcbPixels.h"

#include <QWidget>
#include <cstdlib>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

using namespace XcbPixels;

namespace {

bool HasSharedMemory(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    return shm && shm->present;
}

/// Whether the server makes pixmaps over memory shared with its clients, from its answer.
bool SharedPixmaps(xcb_connection_t* connection, xcb_shm_query_version_cookie_t asked) {
    xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(connection, asked, nullptr);
    const bool shared =
        version && version->shared_pixmaps && version->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
    std::free(version);
    return shared;
}

} // namespace

FirstFrame::FirstFrame(QWidget* window)
    : m_window(window) {
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    if (!window || !x11 || window->devicePixelRatioF() != 1.0 || window->size().isEmpty())
        return;
    xcb_connection_t* connection = x11->connection();
    m_nativeWindow = uint32_t(window->winId());
    const QSize size = window->size();
    const size_t bytes = size_t(size.width()) * size_t(size.height()) * 4;
    // Every question goes out before any answer is awaited, the segment's attaching first, so that the one
    // round trip of the last answers for all: the window is about to map, and the server is busy then.
    // Shared memory works only where the server runs on this machine and offers pixmaps over it; the
    // segment is the user's alone (the server attaches it writable, as pixmaps over shared memory need).
    const bool shm = HasSharedMemory(connection);
    xcb_shm_query_version_cookie_t versionAsked{};
    xcb_void_cookie_t attachAsked{};
    int id = -1;
    void* address = reinterpret_cast<void*>(-1);
    xcb_shm_seg_t segment = 0;
    // Memory made ahead has had each page written once already.
    const FirstFrameMemory::Segment ahead = shm ? FirstFrameMemory::Take(bytes) : FirstFrameMemory::Segment();
    if (shm) {
        versionAsked = xcb_shm_query_version(connection);
        id = ahead.isNull() ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : ahead.id;
        address =
            ahead.isNull() ? (id >= 0 ? shmat(id, nullptr, 0) : reinterpret_cast<void*>(-1)) : ahead.address;
        if (address != reinterpret_cast<void*>(-1)) {
            segment = xcb_generate_id(connection);
            attachAsked = xcb_shm_attach_checked(connection, segment, uint32_t(id), 0);
        }
    }
    const WindowDepthAsked depthAsked = AskWindowDepth(connection, m_nativeWindow);
    xcb_window_t root = 0;
    const bool rgb = RgbWindowDepth(connection, depthAsked, &root) == 24 && TakesPixelsAsHeld(connection, 24);
    const bool sharedPixmaps = shm && SharedPixmaps(connection, versionAsked);
    if (segment) {
        xcb_generic_error_t* error = xcb_request_check(connection, attachAsked);
        if (!error && rgb && sharedPixmaps) {
            // The whole frame is drawn next: its pages are made at once rather than a fault apiece.
            if (ahead.isNull())
                Memory::MapIn(address, bytes, true);
            m_shared = address;
            m_segment = segment;
            m_canvas = QImage(static_cast<uchar*>(address), size.width(), size.height(),
                              qsizetype(size.width()) * 4, QImage::Format_RGB32);
        } else {
            if (!error)
                xcb_shm_detach(connection, segment);
            std::free(error);
            shmdt(address);
        }
    }
    // Gone from the system once both sides have let go of it, however the program ends (memory made
    // ahead was marked so when it was made).
    if (id >= 0 && ahead.isNull())
        shmctl(id, IPC_RMID, nullptr);
    if (rgb && m_canvas.isNull())
        m_canvas = QImage(size, QImage::Format_RGB32);
}

FirstFrame::~FirstFrame() {
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection && m_shown && m_window && m_window->testAttribute(Qt::WA_WState_Created))
        // As the toolkit makes its windows: the server draws nothing of its own.
        SetBackground(connection, m_nativeWindow, XCB_NONE);
    ReleaseSharedMemory();
}

void FirstFrame::ReleaseSharedMemory() {
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection) {
        if (m_pixmap)
            xcb_free_pixmap(connection, m_pixmap);
        if (m_segment)
            xcb_shm_detach(connection, m_segment);
        xcb_flush(connection);
    }
    if (m_shared)
        shmdt(m_shared);
    m_pixmap = 0;
    m_segment = 0;
    m_shared = nullptr;
}

bool FirstFrame::Show() {
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    if (m_canvas.isNull() || !x11 || m_shown)
        return m_shown;
    xcb_connection_t* connection = x11->connection();
    xcb_pixmap_t background = 0;
    if (m_segment) {
        m_pixmap = xcb_generate_id(connection);
        xcb_shm_create_pixmap(connection, m_pixmap, m_nativeWindow, uint16_t(m_canvas.width()),
                              uint16_t(m_canvas.height()), 24, m_segment, 0);
        background = m_pixmap;
    } else {
        background = Upload(connection, m_nativeWindow, 24, m_canvas);
    }
    // Sent before the toolkit's map request on the same connection: the server draws the frame as it maps
    // the window.
    SetBackground(connection, m_nativeWindow, background);
    if (!m_segment) {
        // The window holds on to the pixmap; the name and the program's copy are not needed any more.
        xcb_free_pixmap(connection, background);
        m_canvas = QImage();
    }
    xcb_flush(connection);
    m_shown = true;
    return true;
}
