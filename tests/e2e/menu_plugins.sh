#!/usr/bin/env bash
# Where the real menu, on an X11 display, has the toolkit look for its plugins: of the platform plugins it
# reads the X11 one's description alone, through the program's plugin folder; it still loads the input
# method a text field would take and still looks in a folder the user added (QT_PLUGIN_PATH). A program
# folder without the plugin folder, or whose link leads nowhere (the toolkit moved), starts as the toolkit
# always starts, looking at every platform plugin it has.
# Usage: menu_plugins.sh DIST_DIR
set -euo pipefail
dist=$1
source "$(dirname "$0")/common.sh"
caption="Dravelon. Сервисное меню"

start_display 1280x800
private_settings
mkdir -p "$work/extra/platforminputcontexts"

# start_watched CASE: the menu from $work/program with the toolkit telling which plugin files it looks at
# and loads ($work/CASE.log); its window shows, and it closes.
start_watched() {
    QT_DEBUG_PLUGINS=1 QT_PLUGIN_PATH="$work/extra" run_menu "$caption" 2>"$work/$1.log"
    close_menu
}
looked_at_platforms() { grep -o 'looking at "[^"]*/platforms/[^"]*"' "$work/$1.log" || true; }

for case in folder missing dangling; do
    rm -rf "$work/program"
    cp -r "$dist" "$work/program"
    case $case in
    missing) rm -r "$work/program/plugins" ;;
    dangling) ln -sfn /nonexistent/libqxcb.so "$work/program/plugins/platforms/libqxcb.so" ;;
    esac
    start_watched "$case"
    platforms=$(looked_at_platforms "$case")
    echo "$case: $(wc -l <<<"$platforms") platform plugins looked at"
    grep -q 'libcomposeplatforminputcontextplugin.so" loaded library' "$work/$case.log" ||
        fail "$case: the input method was not loaded"
    grep -q "checking directory path \"$work/extra/platforminputcontexts\"" "$work/$case.log" ||
        fail "$case: the folder the user added was not looked in"
    if [ "$case" = folder ]; then
        [ "$platforms" = "looking at \"$work/program/plugins/platforms/libqxcb.so\"" ] ||
            fail "with the plugin folder the toolkit looked at other platform plugins: $platforms"
    else
        grep -q 'libqxcb.so"$' <<<"$platforms" && [ "$(wc -l <<<"$platforms")" -gt 1 ] ||
            fail "$case: the toolkit did not look at its own platform plugins: $platforms"
        grep -q "$work/program/plugins" <<<"$platforms" && fail "$case: the plugin folder was used"
    fi
done
echo "PASS"
