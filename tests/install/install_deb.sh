#!/usr/bin/env bash
# The .deb that CPack builds: its fields name the libraries the menu needs, libcurl among them although
# only the transfer program loads it, at run time, and packages this system knows; it holds no stand-in training
# program. Installed with dpkg into a scratch root (its own package database), the menu starts from its
# menu entry and writes nothing into the installed tree; purged, it leaves nothing behind.
# dpkg installs as root only: the test is skipped for other users.
# Usage: install_deb.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/common.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: dpkg installs as root only"
    exit 77
fi

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack failed"
}
debs=("$work"/pkg/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -I "$deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavimor ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
    fail "version '$(field Version)' is not the project's"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture '$(field Architecture)'"
depends=$(field Depends)
for needed in libcurl4 libqt6core6 libqt6gui6 libqt6widgets6 libpng16-16 qt6-qpa-plugins fonts-liberation \
    fonts-dejavu-core; do
    grep -Eq "(^|[ ,|])$needed( |,|$)" <<<"$depends" || fail "Depends does not name $needed: $depends"
done
# Every dependency names a package this system has installed (one of each set of alternatives).
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
    met=no
    IFS='|' read -ra alternatives <<<"$group"
    for alternative in "${alternatives[@]}"; do
        name=$(awk '{print $1}' <<<"$alternative")
        dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' && met=yes
    done
    [ $met = yes ] || fail "no package of '$group' is installed here"
done
if dpkg-deb -c "$deb" | grep -q QUELM32; then fail "the package carries the stand-in training program"; fi

# A scratch root with an empty package database: the dependencies live on the host, not in the root.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_root() { dpkg --root="$root" --log=/dev/null "$@"; }
dpkg_root --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || {
    cat "$work/dpkg.log"
    fail "dpkg -i failed"
}
[ "$(dpkg_root -s tavimor | sed -n 's/^Status: //p')" = "install ok installed" ] || fail "not installed"
[ -x "$root/usr/lib/tavimor/tavimor" ] || fail "no program at /usr/lib/tavimor/tavimor"
[ -x "$root/usr/lib/tavimor/tavimor-http" ] || fail "no transfer program at /usr/lib/tavimor/tavimor-http"
[ -x "$root/usr/bin/tavimor" ] || fail "bin/tavimor does not lead to the program"

start_display 1280x800
private_settings
before=$(tree_state "$root")
start_from_menu_entry "$root" /usr
sleep 1
close_menu
[ -s "$XDG_CONFIG_HOME/tavimor/user.reg" ] || fail "no settings under \$XDG_CONFIG_HOME"
diff <(echo "$before") <(tree_state "$root") || fail "the menu changed its installed tree"

dpkg_root --purge tavimor >"$work/dpkg.log" 2>&1 || {
    cat "$work/dpkg.log"
    fail "dpkg --purge failed"
}
dpkg_root -s tavimor >/dev/null 2>&1 && fail "still known to dpkg after the purge"
left=$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print)
[ -z "$left" ] || fail "left behind after the purge: $left"
echo "deb package: ok"
