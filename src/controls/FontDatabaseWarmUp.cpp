#include "controls/FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace {

/// Every script the menu's texts are written in: Cyrillic, Latin, digits and punctuation. The toolkit
/// looks up a font's fallbacks once for each script it meets.
const char16_t* const ScriptsSample = u"Сервисное меню Ёё Ўў Іі Dravelon 2019, (c) «Q» - 12:30";

/// The warm-up whose thread takes work, if one runs.
std::mutex RunningMutex;
FontDatabaseWarmUp* Running = nullptr;

} // namespace

FontDatabaseWarmUp::FontDatabaseWarmUp() {
    // At the normal priority: the main thread waits for this one as soon as it draws text, which the
    // start-up pause usually leaves time for.
    m_thread = SideThread([this] {
        FcInit();
        std::optional<QFont> textFont;
        {
            std::unique_lock lock(m_mutex);
            m_toldChanged.wait(lock, [this] { return m_told; });
            textFont = m_textFont;
        }
        if (!textFont)
            return;
        QFontDatabase::families();
        // Each thread loads fonts of its own, but the fallbacks found for a font are kept for all; finding
        // them is half of what the first text drawn costs. Given work comes after, even when given before:
        // its text draws sooner with the fonts and fallbacks for every script loaded than with its own
        // looked up on the way.
        QFontMetrics(*textFont).horizontalAdvance(QString::fromUtf16(ScriptsSample));
        RunGivenWork();
    });
    // Work can be given from now on, until the thread is told that none will come or that it fills no
    // database to do it with.
    std::lock_guard lock(RunningMutex);
    Running = this;
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    WaitForDatabase();
    std::lock_guard lock(RunningMutex);
    if (Running == this)
        Running = nullptr;
}

void FontDatabaseWarmUp::RunGivenWork() {
    for (;;) {
        std::vector<std::function<void()>> work;
        {
            std::unique_lock lock(m_mutex);
            m_toldChanged.wait(lock, [this] { return !m_work.empty() || m_noMoreWork; });
            work.swap(m_work);
        }
        if (work.empty())
            return;
        for (const std::function<void()>& step : work)
            step();
    }
}

void FontDatabaseWarmUp::NoMoreWork() {
    std::lock_guard lock(m_mutex);
    m_noMoreWork = true;
    m_toldChanged.notify_one();
}

bool FontDatabaseWarmUp::RunWithFonts(std::function<void()> work) {
    std::lock_guard running(RunningMutex);
    if (!Running)
        return false;
    std::lock_guard lock(Running->m_mutex);
    if (Running->m_noMoreWork || (Running->m_told && !Running->m_textFont))
        return false;
    Running->m_work.push_back(std::move(work));
    Running->m_toldChanged.notify_one();
    return true;
}

void FontDatabaseWarmUp::Tell(std::optional<QFont> textFont) {
    std::lock_guard lock(m_mutex);
    if (m_told)
        return;
    m_told = true;
    m_textFont = std::move(textFont);
    m_toldChanged.notify_one();
}

void FontDatabaseWarmUp::FillDatabase(const QFont& textFont) {
    Tell(textFont);
}

void FontDatabaseWarmUp::WaitForDatabase() {
    Tell(std::nullopt);
    NoMoreWork();
    if (m_thread.joinable())
        m_thread.join();
}
