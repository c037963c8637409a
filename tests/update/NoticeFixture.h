#pragma once
// What the update notice's tests share: notices as the maker writes them and the stored choice.

#include "platform/Registry.h"
#include "session/Settings.h"
#include "text/Cp1251.h"

#include <QStringList>
#include <QTest>

namespace {

const QString kVersionValue = QStringLiteral("ShowAppUpdVer");
const QString kFlagValue = QStringLiteral("DontShowAppUpd");

inline QByteArray Cp(const char* utf8) {
    return WideToCp1251(QString::fromUtf8(utf8));
}

/// The notice's text part as the maker writes it, and what the dialog is to show of it.
const QByteArray kText = "===\r\n" + Cp("Вышла версия 18.1.9.") + "\r\nwww.velquor.by\r\n";
const QStringList kShown{QStringLiteral("Вышла версия 18.1.9."), QStringLiteral("www.velquor.by")};

inline QByteArray Notice(const QByteArray& version = "18.1.9", const QByteArray& line3 = "",
                         const QByteArray& line4 = "", const QByteArray& text = kText) {
    return "@\r\n" + version + "\r\n" + line3 + "\r\n" + line4 + "\r\nfree line, never shown\r\n" + text;
}

/// A stored value, or none when its type is RegType::None.
inline void Put(const QString& name, const RegValue& value) {
    if (value.type == RegType::None)
        return;
    auto key = RegKey::create(RootKey::CurrentUser, Settings::keyPath());
    QVERIFY(key);
    QVERIFY(key->setValue(name, value));
}

inline RegValue Stored(const QString& name) {
    const auto key = RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read);
    if (!key)
        return {};
    return key->query(name).value_or(RegValue{});
}

inline QString Describe(const RegValue& value) {
    return value.type == RegType::None
               ? QStringLiteral("absent")
               : QStringLiteral("type %1: %2").arg(value.type).arg(value.data.toHex());
}

} // namespace
