/*
 * Presents the machine's DMI text files as read-only registry values under a single key, whose
 * path and value names come from FirmwareNames. A query picks the files for the wanted name,
 * gathers their non-blank lines and returns them as one multi-string. Nothing is cached, so the
 * files are read again on each query.
 */
#include "platform/RegistryFirmware.h"

#include "platform/FirmwareNames.h"
#include "platform/RegistryHive.h"

#include <QFile>
#include <QStringList>

namespace RegistryFirmware {

namespace {

QString& infoDirOverride() {
    static QString dir;
    return dir;
}

QString infoDir() {
    const QString& dir = infoDirOverride();
    // An empty override means the system folder, so setting an empty one restores the default.
    return dir.isEmpty() ? QStringLiteral("/sys/class/dmi/id") : dir;
}

/// The non-blank lines of the DMI files, in the order given.
QStringList lines(const QStringList& files) {
    // DMI strings are short; a larger read only guards against a strange file in the folder.
    constexpr qint64 kMaxRead = 4096;
    QStringList out;
    for (const QString& name : files) {
        QFile file(infoDir() + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.read(kMaxRead));
        for (const QString& line : text.split(u'\n')) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty())
                out.append(trimmed);
        }
    }
    return out;
}

} // namespace

bool keyExists(const QString& path) {
    const QString wanted = RegistryHive::normalizedPath(path);
    const QString key = FirmwareNames::systemKeyPath();
    // Parents of the key exist too: for a key A\Bob, the path A matches, while A\Bo does not
    // because of the added backslash. The empty path needs its own test, since its prefix would be
    // a lone backslash.
    return wanted.compare(key, Qt::CaseInsensitive) == 0 ||
           (key.startsWith(wanted + u'\\', Qt::CaseInsensitive)) || wanted.isEmpty();
}

std::optional<RegValue> query(const QString& path, const QString& name) {
    if (RegistryHive::normalizedPath(path).compare(FirmwareNames::systemKeyPath(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QStringList entries;
    if (name.compare(FirmwareNames::biosVersionValue(), Qt::CaseInsensitive) == 0)
        entries = lines(
            {QStringLiteral("bios_vendor"), QStringLiteral("bios_version"), QStringLiteral("product_name")});
    else if (name.compare(FirmwareNames::videoBiosVersionValue(), Qt::CaseInsensitive) == 0)
        entries = lines({QStringLiteral("board_vendor"), QStringLiteral("board_name")});
    // Covers both an unknown name and files that are missing or blank, so callers never get an
    // empty list.
    if (entries.isEmpty())
        return std::nullopt;
    return RegValue::multiSz(entries);
}

void SetFirmwareInfoDir(const QString& dir) {
    infoDirOverride() = dir;
}

} // namespace RegistryFirmware
