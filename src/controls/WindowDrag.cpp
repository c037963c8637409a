#include "controls/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget* window)
    : m_window(window) {}

void WindowDrag::Start(const QPoint& globalPos) {
    QWindow* handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_active = true;
    m_offset = globalPos - m_window->pos();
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
    m_window->move(event.globalPosition().toPoint() - m_offset);
    return true;
}

bool WindowDrag::Release(const QMouseEvent& event) {
    if (!m_active || event.button() != Qt::LeftButton)
        return false;
    m_active = false;
    return true;
}
