#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

/// The documents' UTF-8, decoded as the launcher has always read it: all or nothing. A lead byte with bit
/// 0x20 set takes two continuation bytes and its character is cut to 16 bits (so a four-byte lead reads as
/// a three-byte one and the rest of its sequence fails or starts a new character); every other lead byte
/// takes one. A byte order mark is an ordinary character and stays in the text. Any missing or malformed
/// continuation byte fails the whole text: no value, and never a partial one.
std::optional<QString> Utf8ToWide(const QByteArray& bytes);
