#include "controls/FontDatabaseWarmUp.h"

#include "platform/ThreadPriority.h"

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
    : m_configuration([] {
        // Run beside the toolkit's start on a machine of two processors, this would take them from the
        // main thread and the display server just when those answer each other. Behind them it uses
        // what they leave; nobody waits for it (see FillDatabase), so it can never hold the start up.
        LowerCurrentThreadPriority();
        FcInit();
    }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    WaitForDatabase();
    if (m_configuration.joinable())
        m_configuration.join();
}

void FontDatabaseWarmUp::FillDatabase(const QFont& textFont) {
    // Not behind the configuration's thread: the main thread waits for this one as soon as it measures
    // text (the database is filled under the toolkit's lock). It does not wait for the configuration
    // either: fontconfig makes its own where none is complete yet, and keeps whichever is done first.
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
