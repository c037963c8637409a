#pragma once
// What the launcher's tests share: a stand-in training program and the launch marker's values.

#include "platform/Registry.h"
#include "session/HiddenNames.h"

#include <QFile>
#include <QTest>
#include <optional>

/// A stand-in for the training program: it writes its arguments, its working folder and the settings
/// hive as it finds them, then stays a moment so that the menu has to wait.
inline void writeStandIn(const QString& folder, double seconds) {
    QFile script(folder + "/QUELM32.EXE");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for a in \"$@\"; do echo \"$a\"; done > args.txt\n"
                                "pwd > cwd.txt\n"
                                "cp \"$XDG_CONFIG_HOME/tavimor/user.reg\" hive-during-run.txt 2>/dev/null\n"
                                "sleep %1\n")
                     .arg(seconds)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

inline void armMarker(bool armed) {
    auto key = RegKey::create(RootKey::CurrentUser, HiddenNames::launchMarkerKeyPath());
    QVERIFY(key);
    QVERIFY(key->setValue(HiddenNames::launchArmedValue(), RegValue::dword(armed ? 1 : 0)));
}

inline std::optional<uint32_t> markerValue(const QString& name) {
    auto key = RegKey::open(RootKey::CurrentUser, HiddenNames::launchMarkerKeyPath(), Access::Read);
    if (!key)
        return std::nullopt;
    const auto value = key->query(name);
    return value ? value->toDword() : std::nullopt;
}
