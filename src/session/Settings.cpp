/*
 * Maps typed settings onto values under one key of the current user. Reads open the key and turn a
 * failure into a fallback or an empty optional; writes go through store, which creates the key and
 * only logs a failure. The key is opened anew for each operation, so no handle is kept between
 * calls.
 */
#include "session/Settings.h"

#include "platform/LogCategories.h"
#include "platform/Registry.h"
#include "session/HiddenNames.h"

namespace Settings {

namespace {

/// Stores a value of the settings key. A write that fails leaves the store as it was and the menu goes
/// on with what it holds in memory, as the registry's callers did; a developer hears of it.
void store(const QString& name, const RegValue& value) {
    auto key = RegKey::create(RootKey::CurrentUser, keyPath());
    // A failed create skips setValue, and both failures end in the same log line.
    if (!key || !key->setValue(name, value))
        qCInfo(lcSettings) << "could not store" << name << "under" << keyPath();
}

void writeByte(const QString& name, uint8_t value) {
    store(name, RegValue::dword(value));
}

uint8_t readByte(const QString& name, uint8_t fallback) {
    const auto key = RegKey::open(RootKey::CurrentUser, keyPath(), Access::Read);
    if (!key)
        return fallback;
    const auto value = key->query(name);
    const std::optional<uint32_t> number = value ? value->toDword() : std::nullopt;
    // The cast keeps the low 8 bits: a stored 257 reads as 1.
    return number ? static_cast<uint8_t>(*number) : fallback;
}

void deleteIfPresent(RegKey& key, const QString& name) {
    // Existence is tested first, so an absent value is not logged as a failed delete.
    if (key.valueExists(name) && !key.deleteValue(name))
        qCInfo(lcSettings) << "could not delete" << name << "under" << key.path();
}

QString shownVersionValue() {
    return QStringLiteral("ShowAppUpdVer");
}

QString dontShowValue() {
    return QStringLiteral("DontShowAppUpd");
}

/// The stored value; nothing when the key or the value is missing.
std::optional<RegValue> queryStored(const QString& name) {
    const auto key = RegKey::open(RootKey::CurrentUser, keyPath(), Access::Read);
    if (!key)
        return std::nullopt;
    return key->query(name);
}

} // namespace

QString keyPath() {
    return HiddenNames::settingsKeyPath();
}

uint8_t language() {
    // The fallback equals Language::Russian, the value AppState starts with.
    return readByte(HiddenNames::languageValue(), 0);
}

void setLanguage(uint8_t language) {
    writeByte(HiddenNames::languageValue(), language);
}

uint8_t category() {
    // The fallback equals Category::AB, the value AppState starts with.
    return readByte(HiddenNames::categoryValue(), 1);
}

void setCategory(uint8_t category) {
    writeByte(HiddenNames::categoryValue(), category);
}

void reset() {
    // Opened, not created: a missing key ends the reset without one being made.
    auto key = RegKey::open(RootKey::CurrentUser, keyPath(), Access::Full);
    if (!key)
        return;
    deleteIfPresent(*key, HiddenNames::categoryValue());
    deleteIfPresent(*key, QStringLiteral("LicenseAgreementVersion"));
}

std::optional<QString> shownVersion() {
    const std::optional<RegValue> value = queryStored(shownVersionValue());
    // An absent value becomes an empty string, which callers must tell apart from nullopt, the
    // result for a value that cannot be read as text.
    if (!value)
        return QString();
    return value->toText();
}

void setShownVersion(const QString& version) {
    store(shownVersionValue(), RegValue::sz(version));
}

std::optional<bool> dontShowFlag() {
    const std::optional<RegValue> value = queryStored(dontShowValue());
    if (!value)
        return false;
    // A stored 0 gives false just as an absent value does, while a value that is no number gives
    // nullopt.
    const std::optional<uint32_t> flag = value->toDword();
    if (!flag)
        return std::nullopt;
    return *flag != 0;
}

void setDontShowFlag() {
    store(dontShowValue(), RegValue::dword(1));
}

void deleteDontShowFlag() {
    if (auto key = RegKey::create(RootKey::CurrentUser, keyPath()))
        deleteIfPresent(*key, dontShowValue());
}

} // namespace Settings
