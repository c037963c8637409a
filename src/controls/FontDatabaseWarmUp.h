#pragma once

#include <QFont>
#include <QtGlobal>
#include <thread>

/// The menu's first paint draws its tip line, and fontconfig reads its configuration and Qt fills its font
/// database the first time text is measured: done then, that would hold the paint up by several times
/// what the rest of the paint costs. This does both on a thread of its own while the start goes on, once
/// `FillDatabase` is called: fontconfig's configuration, the toolkit's font database and the fallbacks of
/// the first text's font. (One thread builds the configuration: two threads that both found none would
/// each build one, and fontconfig leaves part of the copy it throws away behind.)
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp() = default;
    ~FontDatabaseWarmUp();
    Q_DISABLE_COPY_MOVE(FontDatabaseWarmUp)

    /// Needs the application object. `textFont` is the font of the first text the program draws.
    void FillDatabase(const QFont& textFont);
    /// Waits until the database's thread is done. It uses the application object, so the program calls
    /// this before that object ends, on every way out (a start refused or ended early included).
    void WaitForDatabase();

private:
    std::thread m_database;
};
