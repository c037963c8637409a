#pragma once

#include <QtGlobal>
#include <sys/types.h>

/// An X server of the test's own (Xvfb on a free display) for tests that need the desktop integration
/// of the xcb platform, which the offscreen platform lacks. Made before the application object: when
/// it starts, DISPLAY points at it and QT_QPA_PLATFORM is set to xcb; the server ends with the object.
class PrivateDisplay {
public:
    /// Where clients may reach the server: over its local socket only, or over TCP on this machine too, as
    /// a display forwarded from another machine is reached.
    enum class Reach { Local, AlsoTcp };

    explicit PrivateDisplay(Reach reach = Reach::Local);
    ~PrivateDisplay();
    Q_DISABLE_COPY_MOVE(PrivateDisplay)

    bool running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};
