/*
 * Keeps the language and category bytes as values under one key of the current user. The getters
 * and setters all go through readByte and writeByte, which absorb failures, so callers need no
 * error handling of their own.
 */
#include "startup/Settings.h"

#include "platform/Registry.h"
#include "startup/HiddenNames.h"

namespace Settings {

namespace {

void writeByte(const QString& name, uint8_t value) {
    if (auto key = RegKey::create(RootKey::CurrentUser, keyPath()))
        key->setValue(name, RegValue::dword(value));
}

uint8_t readByte(const QString& name, uint8_t fallback) {
    const auto key = RegKey::open(RootKey::CurrentUser, keyPath(), Access::Read);
    if (!key)
        return fallback;
    const auto value = key->query(name);
    if (!value || value->type != RegType::Dword || value->data.size() != 4)
        return fallback;
    // The bytes of a DWORD are stored lowest first, so a stored 258 reads as 2.
    return static_cast<uint8_t>(value->data.at(0));
}

// An absent value is skipped, so reset can be repeated.
void deleteIfPresent(RegKey& key, const QString& name) {
    if (key.valueExists(name))
        key.deleteValue(name);
}

} // namespace

QString keyPath() {
    return HiddenNames::settingsKeyPath();
}

uint8_t language() {
    return readByte(HiddenNames::languageValue(), 0);
}

void setLanguage(uint8_t language) {
    writeByte(HiddenNames::languageValue(), language);
}

uint8_t category() {
    return readByte(HiddenNames::categoryValue(), 1);
}

void setCategory(uint8_t category) {
    writeByte(HiddenNames::categoryValue(), category);
}

void reset() {
    // One open key serves both deletions; without a key there is nothing to forget.
    auto key = RegKey::open(RootKey::CurrentUser, keyPath(), Access::Full);
    if (!key)
        return;
    deleteIfPresent(*key, HiddenNames::categoryValue());
    deleteIfPresent(*key, QStringLiteral("LicenseAgreementVersion"));
}

} // namespace Settings
