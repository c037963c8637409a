/*
 * Gives keyed access to settings kept in hive files, one for the current user and one for the
 * machine. A RegKey carries just a root, a path and an access level; it holds no hive content and
 * no open file, so a read loads the file anew and sees what other writers have stored since.
 * Changes go through RegistryHiveFile::update, whose callback edits the loaded hive and reports
 * whether there is something to write. The machine root is read-only here, and its reads fall back
 * to RegistryFirmware when the hive file has no answer.
 */
#include "platform/Registry.h"

#include "platform/RegistryFirmware.h"
#include "platform/RegistryHiveFile.h"
#include "platform/RegistryHiveFormat.h"

namespace {

/// The hive's current content, as the file holds it at this moment.
RegistryHive currentHive(RootKey root) {
    const QString path =
        root == RootKey::CurrentUser ? RegistryHiveFile::userHivePath() : RegistryHiveFile::machineHivePath();
    return RegistryHiveFile::load(path, root).hive;
}

bool keyExists(RootKey root, const QString& path) {
    if (currentHive(root).keyExists(path))
        return true;
    return root == RootKey::LocalMachine && RegistryFirmware::keyExists(path);
}

// Checked before create touches the file; a path of exactly kMaxDepth parts still passes.
bool canWritePath(const QString& path) {
    // A deeper key would make the whole file read as damaged.
    const QStringList parts = RegistryHive::pathParts(path);
    if (parts.size() > RegistryHive::kMaxDepth)
        return false;
    for (const QString& part : parts) {
        if (!RegistryHiveFormat::canWriteName(part))
            return false;
    }
    return true;
}

} // namespace

RegKey::RegKey(RootKey root, QString path, Access access)
    : m_root(root)
    , m_path(std::move(path))
    , m_access(access) {}

std::optional<RegKey> RegKey::open(RootKey root, const QString& path, Access access) {
    // Access is settled before existence, so an empty result does not tell a caller whether the
    // key is missing or Full was refused.
    if (access == Access::Full &&
        (root == RootKey::LocalMachine || !RegistryHiveFile::canWrite(RegistryHiveFile::userHivePath())))
        return std::nullopt;
    if (!keyExists(root, path))
        return std::nullopt;
    return RegKey(root, path, access);
}

std::optional<RegKey> RegKey::create(RootKey root, const QString& path) {
    if (root == RootKey::LocalMachine || !canWritePath(path))
        return std::nullopt;
    const QString hive = RegistryHiveFile::userHivePath();
    if (!RegistryHiveFile::canWrite(hive))
        return std::nullopt;
    if (!RegistryHiveFile::update(hive, root, [&](RegistryHive& h) { return h.createKey(path); }))
        return std::nullopt;
    return RegKey(root, path, Access::Full);
}

bool RegKey::valueExists(const QString& name) const {
    return query(name).has_value();
}

std::optional<RegValue> RegKey::query(const QString& name) const {
    const RegistryHive hive = currentHive(m_root);
    // The pointer comes from the local hive, so the value is copied out before that hive is
    // destroyed.
    if (const RegValue* value = hive.value(m_path, name))
        return *value;
    // Values written into the machine hive file win over the ones the firmware provides.
    if (m_root == RootKey::LocalMachine)
        return RegistryFirmware::query(m_path, name);
    return std::nullopt;
}

bool RegKey::setValue(const QString& name, const RegValue& value) {
    if (m_access != Access::Full || m_root != RootKey::CurrentUser || !RegistryHiveFormat::canWriteName(name))
        return false;
    return RegistryHiveFile::update(RegistryHiveFile::userHivePath(), m_root, [&](RegistryHive& hive) {
        // Every start stores its language; rewriting and flushing an unchanged hive would cost each
        // start several milliseconds for nothing.
        const RegValue* stored = hive.value(m_path, name);
        // Type and data must both match: the same bytes under another type are still written.
        if (stored && stored->type == value.type && stored->data == value.data)
            return false;
        hive.setValue(m_path, name, value);
        return true;
    });
}

bool RegKey::deleteValue(const QString& name) {
    if (m_access != Access::Full || m_root != RootKey::CurrentUser)
        return false;
    // Carried out of the callback so that a missing value yields false whatever update returns.
    bool found = false;
    const bool written =
        RegistryHiveFile::update(RegistryHiveFile::userHivePath(), m_root, [&](RegistryHive& hive) {
            found = hive.deleteValue(m_path, name);
            return found;
        });
    return found && written;
}
