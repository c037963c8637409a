#include "controls/FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

/// Every script the menu's texts are written in: Cyrillic, Latin, digits and punctuation. The toolkit
/// looks up a font's fallbacks once for each script it meets.
const char16_t* const ScriptsSample = u"Сервисное меню Ёё Ўў Іі Dravelon 2019, (c) «Q» - 12:30";

} // namespace

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    WaitForDatabase();
}

void FontDatabaseWarmUp::FillDatabase(const QFont& textFont) {
    // At the normal priority: the main thread waits for this one as soon as it measures text (the
    // database is filled under the toolkit's lock), which the start-up pause usually leaves time for.
    m_database = std::thread([textFont] {
        QFontDatabase::families();
        // Each thread loads fonts of its own, but the fallbacks found for a font are kept for all; finding
        // them is half of what the first text drawn costs.
        QFontMetrics(textFont).horizontalAdvance(QString::fromUtf16(ScriptsSample));
    });
}

void FontDatabaseWarmUp::WaitForDatabase() {
    if (m_database.joinable())
        m_database.join();
}
