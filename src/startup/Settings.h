#pragma once

#include <QString>
#include <cstdint>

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

} // namespace Settings
