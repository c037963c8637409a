#pragma once

#include <QSize>
#include <QtGlobal>
#include <cstdint>
#include <functional>

/// A picture the display server holds (on X11 a pixmap of 32 bits with alpha), copied there ahead of the
/// window that is to show it (DesktopWindows::KeepPicture), so that the copy costs the window's thread
/// nothing. The server is told to let it go when this ends, through the function its maker gave; a window
/// that shows it keeps the pixels as long as it needs them. The connection it was made over must outlive
/// it.
class ServerPicture final {
public:
    ServerPicture() = default;
    ServerPicture(uint32_t id, QSize size, uint32_t screenRoot, std::function<void(uint32_t)> letGo);
    ~ServerPicture();
    ServerPicture(ServerPicture&& other) noexcept;
    ServerPicture& operator=(ServerPicture&& other) noexcept;
    Q_DISABLE_COPY(ServerPicture)

    bool isNull() const { return m_id == 0; }
    /// The server's name for it.
    uint32_t id() const { return m_id; }
    QSize size() const { return m_size; }
    /// The root window of the screen whose windows may show it.
    uint32_t screenRoot() const { return m_screenRoot; }

private:
    void release();

    uint32_t m_id = 0;
    QSize m_size;
    uint32_t m_screenRoot = 0;
    std::function<void(uint32_t)> m_letGo;
};
