#include "controls/WindowDrag.h"

#include "platform/DesktopWindows.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget* window)
    : m_window(window) {}

QWindow* WindowDrag::Carrier() const {
    QWindow* handle = m_window->windowHandle();
    if (!handle || !handle->parent())
        return nullptr;
    while (handle->parent())
        handle = handle->parent();
    return handle;
}

void WindowDrag::Start(const QPoint& globalPos) {
    QWindow* carrier = Carrier();
    QWindow* moved = carrier ? carrier : m_window->windowHandle();
    switch (DesktopWindows::StartSystemMove(moved, globalPos)) {
    case DesktopWindows::SystemMove::Started:
    case DesktopWindows::SystemMove::ButtonUp:
        return;
    case DesktopWindows::SystemMove::NotOffered:
        break;
    }
    // Another window system than X11 may still move the window itself (Wayland's compositor does).
    if (!carrier && moved && moved->startSystemMove())
        return;
    m_active = true;
    m_offset = globalPos - (carrier ? carrier->framePosition() : m_window->pos());
}

bool WindowDrag::Move(const QMouseEvent& event) {
    if (!m_active)
        return false;
    // A release that never reached the window (it went to a popup, or the grab was lost) ends the drag
    // at the next move.
    if (!(event.buttons() & Qt::LeftButton)) {
        m_active = false;
        return true;
    }
    const QPoint place = event.globalPosition().toPoint() - m_offset;
    if (QWindow* carrier = Carrier())
        carrier->setFramePosition(place);
    else
        m_window->move(place);
    return true;
}

bool WindowDrag::Release(const QMouseEvent& event) {
    if (!m_active || event.button() != Qt::LeftButton)
        return false;
    m_active = false;
    return true;
}
