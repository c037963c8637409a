#include "platform/Registry.h"

#include "platform/RegistryFirmware.h"
#include "platform/RegistryHiveFile.h"
#include "platform/RegistryHiveFormat.h"

namespace {

void appendUtf16(QByteArray& data, const QString& text) {
    for (QChar c : text) {
        data.append(static_cast<char>(c.unicode() & 0xFF));
        data.append(static_cast<char>(c.unicode() >> 8));
    }
    data.append('\0');
    data.append('\0');
}

/// The hive's current content; the store keeps no copy between calls.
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

bool canWritePath(const QString& path) {
    for (const QString& part : path.split(u'\\', Qt::SkipEmptyParts)) {
        if (!RegistryHiveFormat::canWriteName(part))
            return false;
    }
    return true;
}

} // namespace

RegValue RegValue::dword(uint32_t v) {
    RegValue value;
    value.type = RegType::Dword;
    for (int shift = 0; shift < 32; shift += 8)
        value.data.append(static_cast<char>((v >> shift) & 0xFF));
    return value;
}

RegValue RegValue::sz(const QString& text) {
    RegValue value;
    value.type = RegType::Sz;
    appendUtf16(value.data, text);
    return value;
}

RegValue RegValue::multiSz(const QStringList& entries) {
    RegValue value;
    value.type = RegType::MultiSz;
    for (const QString& entry : entries)
        appendUtf16(value.data, entry);
    value.data.append('\0');
    value.data.append('\0');
    return value;
}

RegKey::RegKey(RootKey root, QString path, Access access)
    : m_root(root)
    , m_path(std::move(path))
    , m_access(access) {}

std::optional<RegKey> RegKey::open(RootKey root, const QString& path, Access access) {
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
        if (stored && stored->type == value.type && stored->data == value.data)
            return false;
        hive.setValue(m_path, name, value);
        return true;
    });
}

bool RegKey::deleteValue(const QString& name) {
    if (m_access != Access::Full || m_root != RootKey::CurrentUser)
        return false;
    bool found = false;
    const bool written =
        RegistryHiveFile::update(RegistryHiveFile::userHivePath(), m_root, [&](RegistryHive& hive) {
            found = hive.deleteValue(m_path, name);
            return found;
        });
    return found && written;
}
