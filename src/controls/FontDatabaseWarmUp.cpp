#include "controls/FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace {

/// Every script the menu's texts are written in: Cyrillic, Latin, digits and punctuation. The toolkit
/// looks up a font's fallbacks once for each script it meets.
const char16_t* const ScriptsSample = u"Сервисное меню Ёё Ўў Іі Dravelon 2019, (c) «Q» - 12:30";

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
        // them is half of what the first text drawn costs.
        QFontMetrics(*textFont).horizontalAdvance(QString::fromUtf16(ScriptsSample));
    });
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    WaitForDatabase();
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
    if (m_thread.joinable())
        m_thread.join();
}
