#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

/// The per-user and per-machine settings store, with the semantics the menu was written against:
/// case-insensitive key paths and value names, typed values, keys opened read-only or with full
/// access. Every write is durable and atomic; a failing write changes nothing and reports false.
enum class RootKey { CurrentUser, LocalMachine };

enum class Access { Read, Full };

namespace RegType {
constexpr uint32_t None = 0;
constexpr uint32_t Sz = 1;
constexpr uint32_t ExpandSz = 2;
constexpr uint32_t Binary = 3;
constexpr uint32_t Dword = 4;
constexpr uint32_t MultiSz = 7;
} // namespace RegType

/// A value as the store holds it: REG_DWORD as 4 little-endian bytes, REG_SZ as UTF-16LE with its
/// terminating zero, REG_MULTI_SZ as UTF-16LE strings each ending in zero plus a final zero; any other
/// type is kept as the bytes it was given.
struct RegValue {
    uint32_t type = RegType::None;
    QByteArray data;

    static RegValue dword(uint32_t v);
    static RegValue sz(const QString& text);
    static RegValue multiSz(const QStringList& entries);
};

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
