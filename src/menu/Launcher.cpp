/*
 * Composes the training program's command line and keeps a registry marker in step with its run.
 * ReadMarkerState reports the marker, MarkLaunchStarted flips it, and MarkLaunchEnded puts it
 * back. The two calls must come in that order within one process, since only
 * g_launchDisarmedMarker tells the second whether there is anything to undo.
 */
#include "menu/Launcher.h"

#include "platform/Registry.h"
#include "session/AppState.h"
#include "session/HiddenNames.h"

#include <optional>

namespace {

/// Whether the running launch disarmed the marker. Launches never overlap: the menu is switched off
/// while one runs.
bool g_launchDisarmedMarker = false;

// Opens without creating, so an empty result means there is no marker to work on and the callers
// stop there.
std::optional<RegKey> openExistingMarker(Access access) {
    return RegKey::open(RootKey::CurrentUser, HiddenNames::launchMarkerKeyPath(), access);
}

} // namespace

QString TrainingCommandLine(uint8_t language, uint8_t category) {
    QString switches;
    if (language == Language::Belarusian)
        switches += QLatin1String(" /BY");
    if (category == Category::BC)
        switches += QLatin1String(" /BC");
    // Language 1 with category 2 gives "QUELM32.EXE  /BY /BC".
    const QString file = QString::fromLatin1(TrainingProgramFile);
    // The separating blank comes on top of each switch's own, hence two after the file name.
    return switches.isEmpty() ? file : file + u' ' + switches;
}

MarkerState ReadMarkerState() {
    const std::optional<RegKey> key = openExistingMarker(Access::Read);
    if (!key)
        return MarkerState::Absent;
    const std::optional<RegValue> armed = key->query(HiddenNames::launchArmedValue());
    const std::optional<uint32_t> value = armed ? armed->toDword() : std::nullopt;
    if (!value)
        return MarkerState::Absent;
    return *value != 0 ? MarkerState::Armed : MarkerState::Disarmed;
}

void MarkLaunchStarted() {
    // Assigned on every launch, true or false, so an earlier launch's answer cannot carry over.
    g_launchDisarmedMarker = ReadMarkerState() == MarkerState::Armed;
    if (!g_launchDisarmedMarker)
        return;
    std::optional<RegKey> key = openExistingMarker(Access::Full);
    if (!key)
        return;
    key->setValue(HiddenNames::launchArmedValue(), RegValue::dword(0));
    key->setValue(HiddenNames::launchRunningValue(), RegValue::dword(1));
}

void MarkLaunchEnded() {
    if (!g_launchDisarmedMarker)
        return;
    // Cleared before the key is opened, so a repeated call writes nothing even if this one fails
    // to open it.
    g_launchDisarmedMarker = false;
    std::optional<RegKey> key = openExistingMarker(Access::Full);
    if (!key)
        return;
    key->setValue(HiddenNames::launchArmedValue(), RegValue::dword(1));
    const QString running = HiddenNames::launchRunningValue();
    if (key->valueExists(running))
        key->deleteValue(running);
}
