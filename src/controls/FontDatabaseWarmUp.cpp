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

FontDatabaseWarmUp::FontDatabaseWarmUp()
    : m_thread([] { FcInit(); }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    if (m_thread.joinable())
        m_thread.join();
}

void FontDatabaseWarmUp::FillDatabase(const QFont& textFont) {
    m_thread = std::thread([configuration = std::move(m_thread), textFont]() mutable {
        // The toolkit's database asks fontconfig, whose configuration must be complete first.
        configuration.join();
        QFontDatabase::families();
        // Each thread loads fonts of its own, but the fallbacks found for a font are kept for all; finding
        // them is half of what the first text drawn costs.
        QFontMetrics(textFont).horizontalAdvance(QString::fromUtf16(ScriptsSample));
    });
}
