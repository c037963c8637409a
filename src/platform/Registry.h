#pragma once

#include "platform/RegistryTypes.h"

#include <QString>
#include <optional>

/// The per-user and per-machine settings store, with the semantics the menu was written against:
/// case-insensitive key paths and value names, typed values, keys opened read-only or with full
/// access. Every write is durable and atomic; a failing write changes nothing and reports false.
class RegKey {
public:
    /// Opens an existing key; nothing when it does not exist or the access cannot be granted
    /// (the machine hive is read-only, a read-only user hive refuses Full).
    static std::optional<RegKey> open(RootKey root, const QString& path, Access access);
    /// Opens with full access, creating the key (and its parents) when missing.
    static std::optional<RegKey> create(RootKey root, const QString& path);

    bool valueExists(const QString& name) const;
    std::optional<RegValue> query(const QString& name) const;
    bool setValue(const QString& name, const RegValue& value);
    bool deleteValue(const QString& name);

    RootKey root() const { return m_root; }
    const QString& path() const { return m_path; }
    Access access() const { return m_access; }

private:
    RegKey(RootKey root, QString path, Access access);

    RootKey m_root;
    QString m_path;
    Access m_access;
};
