#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

/// The settings store's own types, shared by the store's keys and the hives that hold them.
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

    /// A REG_DWORD's number; nothing for any other type or a size other than 4 bytes.
    std::optional<uint32_t> toDword() const;
    /// A REG_SZ's or REG_EXPAND_SZ's text up to its first zero; nothing for any other type.
    std::optional<QString> toText() const;
    /// A REG_MULTI_SZ's entries, each one that ends in its zero; nothing for any other type.
    std::optional<QStringList> toTextList() const;
};
