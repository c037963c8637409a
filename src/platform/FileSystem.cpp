/*
 * Maps a name to the entry that is really on disk and answers questions about files and folders on
 * top of that. An exact name costs one lookup; only a miss makes resolve list the folder. Names
 * cross into the system calls as encoded bytes, and realFolderOf keeps them as bytes to the end.
 */
#include "platform/FileSystem.h"

#include "platform/FileSystemTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <sys/stat.h>

namespace FileSystem {

namespace {

QString& systemDirectoryOverride() {
    static QString dir;
    return dir;
}

// Links are not followed, so a link whose target is gone still counts as the exact name here,
// while fileExists, which follows it, answers false.
bool entryExists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

QString resolve(const QString& name) {
    if (name.isEmpty() || entryExists(name))
        return name;
    const qsizetype slash = name.lastIndexOf(u'/');
    // The slash stays with the folder: "data/menu.txt" splits into "data/" and "menu.txt", and an
    // entry "Menu.TXT" gives "data/Menu.TXT". Case is ignored in the last part only.
    const QString folder = slash < 0 ? QString() : name.left(slash + 1);
    const QString fileName = name.mid(slash + 1);
    if (fileName.isEmpty())
        return name;

    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    QString match;
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        // Two spellings of one name leave no way to tell which one was meant.
        if (!match.isEmpty())
            return name;
        match = entry;
    }
    return match.isEmpty() ? name : folder + match;
}

bool fileExists(const QString& name) {
    const QString path = resolve(name);
    struct stat info {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

QString systemDirectory() {
    const QString& dir = systemDirectoryOverride();
    return dir.isEmpty() ? QStringLiteral("/usr") : dir;
}

void SetSystemDirectoryForTests(const QString& dir) {
    systemDirectoryOverride() = dir;
}

QByteArray realFolderOf(const QString& path) {
    QByteArray real;
    if (char* resolved = ::realpath(QFile::encodeName(path).constData(), nullptr)) {
        real = resolved;
        std::free(resolved);
    } else {
        // A path that cannot be resolved, such as a missing file, is only made absolute, with its
        // links left in.
        real = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    }
    const qsizetype slash = real.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : real.left(slash);
}

} // namespace FileSystem
