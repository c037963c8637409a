#include "platform/MachineId.h"

#include <QFile>

QByteArray MachineId() {
    // systemd's file, and the older D-Bus one that systems without systemd still keep.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray id = file.read(256).trimmed();
        if (!id.isEmpty())
            return id;
    }
    return {};
}
