#pragma once

#include "platform/Registry.h"

#include <QString>
#include <cstdint>

/// The per-user settings key: byte settings stored as REG_DWORD, read back through their lowest 8
/// bits, defaults on any trouble; writes never report failures.
QString SettingsKeyPath();

void WriteLanguage(RootKey root, const QString& keyPath, uint8_t language);
void WriteCategory(RootKey root, const QString& keyPath, uint8_t category);
uint8_t ReadLanguage(RootKey root, const QString& keyPath); ///< 0 when missing or unreadable.
uint8_t ReadCategory(RootKey root, const QString& keyPath); ///< 1 when missing or unreadable.

/// Forgets the category and the accepted licence version; the language stays.
void ResetSettings();
