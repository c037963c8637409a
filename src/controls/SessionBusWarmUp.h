#pragma once

#include "platform/SideThread.h"

#include <QtGlobal>

/// The screen reader's bridge starts as the first window shows, between the menu's map and its shadow's:
/// it connects to the session bus then, and the connection (several milliseconds) is most of its start.
/// This makes that connection on a thread of its own while the start goes on, so that the bridge finds it
/// made. The bridge itself still starts when and as the toolkit starts it, and names every button as before.
class SessionBusWarmUp {
public:
    /// Needs the application object.
    SessionBusWarmUp();
    /// Waits until the connection is made or refused: it uses the application object, which outlives this.
    ~SessionBusWarmUp();
    Q_DISABLE_COPY_MOVE(SessionBusWarmUp)

private:
    SideThread m_thread;
};
