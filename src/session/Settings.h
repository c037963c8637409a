#pragma once

#include <QString>
#include <cstdint>
#include <optional>

/// The per-user settings key. Byte settings are stored as REG_DWORD and read back through their lowest
/// 8 bits; a read falls back to the default on any trouble (no key, no value, another type or size), and
/// a write never reports a failure: the caller goes on with the value it set whether or not the store
/// took it. A value already stored is not written again.
namespace Settings {

QString keyPath();

uint8_t language(); ///< 0 when missing or unreadable.
void setLanguage(uint8_t language);
uint8_t category(); ///< 1 when missing or unreadable.
void setCategory(uint8_t category);

/// Forgets the category and the accepted licence version; the language stays.
void reset();

// The update notice's two values. A missing key or value reads as absent; a value stored with another
// type cannot be read (nothing), which ends the notice's evaluation where it stands. Writes and the
// delete create the key when it is missing.

/// "ShowAppUpdVer": the version of the last notice that passed the version tests; empty when absent.
std::optional<QString> shownVersion();
void setShownVersion(const QString& version);
/// "DontShowAppUpd": the user declined the notice of the shown version; set when present and not 0.
std::optional<bool> dontShowFlag();
/// Stores the flag as 1; the update notice dialog does, when it closes with its check box ticked.
void setDontShowFlag();
/// Deletes the flag when it exists.
void deleteDontShowFlag();

} // namespace Settings
