#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

/// Points the user's and the machine's configuration folders and the runtime folder into a fresh
/// temporary folder for as long as it lives, so a test never touches the real settings.
class ScopedXdg {
public:
    ScopedXdg() {
        QDir root(m_dir.path());
        root.mkpath("config");
        root.mkpath("xdg");
        root.mkpath("runtime");
        QFile::setPermissions(root.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", root.filePath("xdg").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", root.filePath("runtime").toLocal8Bit());
    }
    QString path() const { return m_dir.path(); }
    QString userHive() const { return m_dir.path() + "/config/tavimor/user.reg"; }
    QString machineHive() const { return m_dir.path() + "/xdg/tavimor/machine.reg"; }

private:
    QTemporaryDir m_dir;
};
