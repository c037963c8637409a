#include "platform/ToolkitPlugins.h"

#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace ToolkitPlugins {

namespace {

/// The X11 platform plugin's file, as the toolkit names it, in the plugin folder.
const char* const X11Platform = "/platforms/libqxcb.so";

} // namespace

QStringList Folders(const QByteArray& programFolder, bool x11Reached, const QByteArray& pluginPath,
                    const QByteArray& platformPluginPath) {
    if (!x11Reached || !platformPluginPath.isEmpty() || programFolder.isEmpty())
        return {};
    const QString folder = QFile::decodeName(programFolder + '/' + FolderName);
    // A folder whose name the toolkit's text would not carry back to the same bytes is left alone, as is a
    // link left dangling by a toolkit moved or removed: the toolkit then finds its plugins where it always
    // does.
    if (QFile::encodeName(folder) != programFolder + '/' + FolderName ||
        !QFileInfo(folder + QLatin1String(X11Platform)).isFile())
        return {};
    QStringList folders{folder};
    for (const QByteArray& added : pluginPath.split(':')) {
        if (!added.isEmpty())
            folders.append(QFile::decodeName(added));
    }
    return folders;
}

bool LoadX11PlatformAhead(const QStringList& folders) {
    if (folders.isEmpty())
        return false;
    // As the toolkit loads its plugins, which keeps them for the rest of the run; the handle is never given
    // back either. The system knows the toolkit's later load for this one by the file, whatever the path.
    return ::dlopen(QFile::encodeName(folders.first() + QLatin1String(X11Platform)).constData(),
                    RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE) != nullptr;
}

bool LookBesideProgram(bool x11Reached) {
    const QStringList folders =
        Folders(FileSystem::realFolderOf(QStringLiteral("/proc/self/exe")), x11Reached,
                qgetenv("QT_PLUGIN_PATH"), qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    if (folders.isEmpty())
        return false;
    // Set before the application object, these folders stand in place of the toolkit's own; it adds only
    // the program's folder after them, which holds no plugins.
    QCoreApplication::setLibraryPaths(folders);
    LoadX11PlatformAhead(folders);
    return true;
}

} // namespace ToolkitPlugins
