#!/usr/bin/env bash
# Clicks as a user makes them, on the real menu under Xvfb: a double click acts once, a press on the
# close button presses it also where the drag band would reach it, and a Windows training program
# without wine is named as the reason it does not start. Usage: menu_clicks.sh DIST_DIR
set -euo pipefail
dist=$1
source "$(dirname "$0")/common.sh"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"
# A Windows training program, and a PATH without wine: the desktop's opener is all there is on it.
printf 'MZ\x90\0\3\0\0\0\4\0' > "$work/program/QUELM32.EXE"
chmod +x "$work/program/QUELM32.EXE"
stand_in_opener

# menu CAPTION ARGS...: the menu, on a PATH with the opener alone, once its deferred start has switched the
# buttons on.
menu_path="$work/bin"
menu() {
    run_menu "$@"
    sleep 1.5
}

double_click() {
    xdotool mousemove --window "$window" "$1" "$2" click --repeat 2 --delay 80 1
    sleep 0.8
}

menu "Dravelon. Сервисное меню"
# The language switch flips once: a double click that counted twice would end where it started.
double_click 100 337
xdotool search --onlyvisible --name "^Dravelon. Сэрвіснае меню\$" >/dev/null ||
    fail "a double click on the language switch did not end on Belarusian"
# The maker's site opens once.
double_click 130 455
[ "$(wc -l < "$work/opened.txt")" = 1 ] || fail "a double click opened the site $(wc -l < "$work/opened.txt") times"

# The start button names the missing wine, in the language of the menu, and the menu comes back.
xdotool mousemove --window "$window" 560 228 click 1
box=$(timeout 10 xdotool search --sync --onlyvisible --name "Папярэджанне" | head -n 1) ||
    fail "no warning about the missing wine"
import -window root "${WINE_SHOT:-$work/wine.png}"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus "$box" 2>/dev/null || true
xdotool key Return
xdotool search --onlyvisible --name "Папярэджанне" >/dev/null && fail "the warning stayed open"
close_menu

# Without the shadow the close button reaches into the drag band; a press on its left edge closes. (A
# start without "/BY" stores Russian again.)
menu "Dravelon. Сервисное меню" /NOSHADOW
before=$(xdotool getwindowgeometry "$window" | grep Position)
xdotool mousemove --window "$window" 633 20 mousedown 1 mousemove --window "$window" 636 22 mouseup 1
wait_for_exit "$menu" 5
[ "$rc" = 0 ] || fail "a press on the close button's left edge did not close the menu ($before)"
echo "menu clicks: ok"
