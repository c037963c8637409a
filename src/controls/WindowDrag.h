#pragma once

#include <QPoint>
#include <QtGlobal>

class QMouseEvent;
class QWidget;
class QWindow;

/// Dragging a borderless window with the left button. The window manager moves the window when it
/// can; without one nobody would, so the window then follows the pointer by hand from the offset of
/// the press until the left button is released.
class WindowDrag final {
public:
    explicit WindowDrag(QWidget* window);
    Q_DISABLE_COPY_MOVE(WindowDrag)

    /// A left press at `globalPos` starts the drag.
    void Start(const QPoint& globalPos);
    /// True while the window follows the pointer by hand.
    bool Active() const { return m_active; }

    /// The window's mouse events while the drag is active; each returns true when it took the event.
    bool Move(const QMouseEvent& event);
    bool Release(const QMouseEvent& event);

private:
    /// The window that carries the dragged one inside it (the shadow carries the menu on some desktops),
    /// which moves in its stead; nullptr for a window of its own.
    QWindow* Carrier() const;

    QWidget* m_window;
    QPoint m_offset;
    bool m_active = false;
};
