#pragma once

#include <QByteArray>
#include <QStringList>

/// Where the toolkit looks for its plugins. Before its first window the toolkit reads the description of
/// every platform plugin in each folder it looks in (eight on Debian: the X11 one, Wayland's, VNC, the frame
/// buffer, EGL...), where the menu, having reached an X11 display, can only ever load the X11 one. The
/// build lays a folder beside the program whose `platforms` holds a link to the toolkit's X11 plugin alone
/// and whose every other kind of plugin (input methods, platform themes, styles, image formats...) is a link
/// to the toolkit's own folder of that kind, so those load exactly as before, one installed later included.
namespace ToolkitPlugins {

/// The folder's name, in the program's folder.
inline constexpr char FolderName[] = "plugins";

/// The folders the toolkit is to look in, or none where it should keep its own: the program's plugin
/// folder in `programFolder` (bytes, as the file system names it) followed by the folders the user added
/// in `pluginPath` (QT_PLUGIN_PATH's value), when `x11Reached` (the toolkit will take its X11 platform),
/// `platformPluginPath` (QT_QPA_PLATFORM_PLUGIN_PATH's value) names no platform plugins of the user's own,
/// and the folder holds a working link to the X11 plugin.
QStringList Folders(const QByteArray& programFolder, bool x11Reached, const QByteArray& pluginPath,
                    const QByteArray& platformPluginPath);

/// Loads the X11 platform plugin of the first of `folders` (as Folders answers) into the process at once,
/// where the toolkit, which loads it from there, then finds it loaded. Loaded while the application object
/// is made, the plugin and the libraries it needs (some sixty mappings of the process's memory) wait behind
/// the start's threads, which hold the process's memory map as they grow and fill theirs; loaded before
/// those threads start, nothing holds it. Returns whether the plugin is loaded; a plugin that does not load
/// is left to the toolkit, which says why.
bool LoadX11PlatformAhead(const QStringList& folders);

/// Before the application object and the start's threads: has the toolkit look for its plugins as Folders
/// says for the running program and its environment, and loads the X11 platform plugin from there ahead.
/// Returns whether it changed anything.
bool LookBesideProgram(bool x11Reached);

} // namespace ToolkitPlugins
