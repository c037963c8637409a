#pragma once

#include <QImage>
#include <QtGlobal>
#include <cstdint>

class QWidget;

/// A window's first frame, drawn by the program before the window shows and drawn by the window system
/// the moment the window is mapped, before and without the toolkit: so shown, the window is whole on the
/// screen with its map, while the toolkit's own first paint waits for its expose event and for what the
/// toolkit does after mapping (it starts its screen reader bridge then). On X11 the frame becomes the
/// window's background, kept where the server reads it in place when it can (shared memory, MIT-SHM), and
/// sent to it otherwise. For a window about to show for the first time, whose first paint draws the same
/// frame: the frame is let go once the toolkit has painted, as it would show again, out of date, where
/// the window is later uncovered or grows.
class FirstFrame final {
public:
    /// Room for the frame of `window`, whose native window exists.
    explicit FirstFrame(QWidget* window);
    /// The window system stops drawing the frame; the window keeps what it shows.
    ~FirstFrame();
    Q_DISABLE_COPY_MOVE(FirstFrame)

    /// The frame to draw, the window's size in opaque 32-bit RGB; null where the window system cannot
    /// show it (another one than X11, a window with alpha or scaled, a server whose pixels are laid out
    /// otherwise): the toolkit's first paint shows the window then.
    QImage& Canvas() { return m_canvas; }
    /// Has the window system draw the canvas whenever the window shows from now on, until this ends;
    /// false where it cannot. The canvas must not change after this.
    bool Show();

private:
    void ReleaseSharedMemory();

    QWidget* m_window = nullptr;
    uint32_t m_nativeWindow = 0;
    QImage m_canvas;
    /// The shared memory the canvas lies in, when the server reads it in place: the segment's address, and
    /// the server's names for the segment and for the pixmap over it.
    void* m_shared = nullptr;
    uint32_t m_segment = 0;
    uint32_t m_pixmap = 0;
    bool m_shown = false;
};
