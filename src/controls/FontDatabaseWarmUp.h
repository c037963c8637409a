#pragma once

#include "platform/SideThread.h"

#include <QFont>
#include <QtGlobal>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

/// The menu's first paint draws its tip line, and fontconfig reads its configuration and Qt fills its font
/// database the first time text is measured: done then, that would hold the paint up by several times
/// what the rest of the paint costs. This does all of it on a thread of its own while the start goes on:
/// fontconfig's configuration from the moment it is made (the toolkit does not touch fontconfig while it
/// starts, so this overlaps the application object's construction), then, once `FillDatabase` is called,
/// the toolkit's font database and the fallbacks of the first text's font, then the work it was given
/// meanwhile: the menu's first tip, drawn there with the fonts the thread has loaded (RunWithFonts). (One
/// thread does all of it, in that order: two threads that both found no configuration would each build
/// one, and fontconfig leaves part of the copy it throws away behind.)
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    Q_DISABLE_COPY_MOVE(FontDatabaseWarmUp)

    /// Needs the application object. `textFont` is the font of the first text the program draws.
    void FillDatabase(const QFont& textFont);
    /// Waits until the thread is done; without FillDatabase, only the configuration is read. The database
    /// uses the application object, so the program calls this before that object ends, on every way out
    /// (a start refused or ended early included).
    void WaitForDatabase();

    /// Has the running warm-up's thread do `work` once its database is filled, with the fonts it loaded for
    /// it: the program's first text is drawn there at no cost to the calling thread, which would load the
    /// text's fonts anew (each thread loads its own). False where no thread will do it: none runs, it fills
    /// no database, or it was told that no more work comes.
    static bool RunWithFonts(std::function<void()> work);
    /// No work is given from now on: the thread ends once it has done what it was given, and lets go of
    /// the fonts it loaded. WaitForDatabase says so too.
    void NoMoreWork();

private:
    /// What the thread is told after the configuration: the font to fill the database for, or that the
    /// program wants no database (nullopt in `m_textFont` with `m_told`).
    void Tell(std::optional<QFont> textFont);
    /// On the thread: does the work given as it comes, until none is left and none will come.
    void RunGivenWork();

    std::mutex m_mutex;
    std::condition_variable m_toldChanged;
    bool m_told = false;
    std::optional<QFont> m_textFont;
    /// Work given to the thread and not taken yet; refused once `m_noMoreWork`.
    std::vector<std::function<void()>> m_work;
    bool m_noMoreWork = false;
    SideThread m_thread;
};
