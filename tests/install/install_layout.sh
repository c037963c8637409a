#!/usr/bin/env bash
# `cmake --install` into a scratch root: the program folder holds the menu, its transfer program and its
# data and nothing else,
# bin/tavimor is a relative link to the menu, the menu entry and the software centre's description pass
# their validators and name each other and the icons, which are square PNGs of every usual size. The menu
# started from the entry finds its folder, shows its window, and writes its settings (the language
# switched) under $XDG_CONFIG_HOME, never into the installed tree.
# Usage: install_layout.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/common.sh"

root="$work/root"
prefix=/usr
DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log"
    fail "cmake --install failed"
}

sizes=(16 22 24 32 48 64 128 256)
expected=(
    "bin/tavimor"
    "lib/tavimor/Dravelon.dat" "lib/tavimor/License.txt" "lib/tavimor/License_BY.txt" "lib/tavimor/Links.txt"
    "lib/tavimor/Links_BY.txt" "lib/tavimor/Readme.txt" "lib/tavimor/Readme_BY.txt" "lib/tavimor/Zider.map"
    "lib/tavimor/tavimor" "lib/tavimor/tavimor-http"
    "lib/tavimor/plugins/platforms/libqxcb.so"
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
plugin_kinds=(platforminputcontexts platformthemes styles iconengines imageformats xcbglintegrations accessible
    accessiblebridge generic)
for kind in "${plugin_kinds[@]}"; do
    expected+=("lib/tavimor/plugins/$kind")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root$prefix" && find . ! -type d -printf '%P\n' | sort) ||
    fail "the installed files differ from the expected layout (left: expected, right: installed)"

link=$(readlink "$root$prefix/bin/tavimor")
[ "$link" = "../lib/tavimor/tavimor" ] || fail "bin/tavimor leads to '$link', not relatively to the program"
[ -x "$root$prefix/bin/tavimor" ] || fail "bin/tavimor does not lead to an executable"
[ -x "$root$prefix/lib/tavimor/tavimor-http" ] || fail "the transfer program is not executable"
# The transfer program needs neither the toolkit's GUI nor libcurl at start: libcurl is loaded when the
# transfer starts.
needed=$(objdump -p "$root$prefix/lib/tavimor/tavimor-http" | awk '$1 == "NEEDED" {print $2}')
grep -Eq 'libQt6(Gui|Widgets)|libcurl' <<<"$needed" && fail "the transfer program links more than it needs: $needed"

for size in "${sizes[@]}"; do
    icon="$root$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    info=$(identify -format '%m %w %h %A' "$icon")
    [ "$info" = "PNG $size $size True" ] || fail "icon $size: '$info' is no ${size}x$size PNG with alpha"
done

entry="$root$prefix/share/applications/$app_id.desktop"
metainfo="$root$prefix/share/metainfo/$app_id.metainfo.xml"
echo "desktop-file-validate:"
desktop-file-validate "$entry" || fail "desktop-file-validate refused the menu entry"
echo "appstreamcli validate --no-net:"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metainfo"
echo "appstreamcli validate-tree --no-net:"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli refused the installed tree"
grep -qx "Icon=$app_id" "$entry" || fail "the menu entry does not name the installed icon"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the menu entry"

start_display 1280x800
private_settings
before=$(tree_state "$root")
start_from_menu_entry "$root" "$prefix"
sleep 1 # the deferred start switches the buttons on
# The language switch writes the settings; without the shadow the controls lie 9 pixels further in.
xdotool mousemove --window "$window" 109 346 click 1
for _ in $(seq 50); do
    [ "$(xdotool getwindowname "$window")" = "Dravelon. Сэрвіснае меню" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowname "$window")" = "Dravelon. Сэрвіснае меню" ] || fail "the language switch did not act"
close_menu
[ -s "$XDG_CONFIG_HOME/tavimor/user.reg" ] || fail "no settings under \$XDG_CONFIG_HOME"
diff <(echo "$before") <(tree_state "$root") || fail "the menu changed its installed tree"
echo "install layout: ok"
