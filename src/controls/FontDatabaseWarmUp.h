#pragma once

#include <QtGlobal>
#include <thread>

/// fontconfig reads its configuration and Qt fills its font database the first time text is drawn,
/// which would delay the menu's first paint. This fills it on a thread of its own while the start goes
/// on (the start-up checks, their pause, the building of the window). Needs the application object.
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    Q_DISABLE_COPY_MOVE(FontDatabaseWarmUp)

private:
    std::thread m_thread;
};
