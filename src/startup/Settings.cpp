#include "startup/Settings.h"

#include "startup/HiddenNames.h"

namespace {

void writeByte(RootKey root, const QString& keyPath, const QString& name, uint8_t value) {
    // The caller goes on with the value it set whether or not the store took it.
    if (auto key = RegKey::create(root, keyPath))
        key->setValue(name, RegValue::dword(value));
}

uint8_t readByte(RootKey root, const QString& keyPath, const QString& name, uint8_t fallback) {
    const auto key = RegKey::open(root, keyPath, Access::Read);
    if (!key)
        return fallback;
    const auto value = key->query(name);
    if (!value || value->type != RegType::Dword || value->data.size() != 4)
        return fallback;
    return static_cast<uint8_t>(value->data.at(0));
}

} // namespace

QString SettingsKeyPath() {
    return HiddenNames::settingsKeyPath();
}

void WriteLanguage(RootKey root, const QString& keyPath, uint8_t language) {
    writeByte(root, keyPath, HiddenNames::languageValue(), language);
}

void WriteCategory(RootKey root, const QString& keyPath, uint8_t category) {
    writeByte(root, keyPath, HiddenNames::categoryValue(), category);
}

uint8_t ReadLanguage(RootKey root, const QString& keyPath) {
    return readByte(root, keyPath, HiddenNames::languageValue(), 0);
}

uint8_t ReadCategory(RootKey root, const QString& keyPath) {
    return readByte(root, keyPath, HiddenNames::categoryValue(), 1);
}

void ResetSettings() {
    auto key = RegKey::open(RootKey::CurrentUser, SettingsKeyPath(), Access::Full);
    if (!key)
        return;
    const QString category = HiddenNames::categoryValue();
    if (key->valueExists(category))
        key->deleteValue(category);
    const QString licence = QStringLiteral("LicenseAgreementVersion");
    if (key->valueExists(licence))
        key->deleteValue(licence);
}
