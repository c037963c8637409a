#!/usr/bin/env bash
# The real menu under Xvfb: a window centred on the screen with the caption of the stored language,
# 738 x 498 in its outline without the shadow, since no compositing manager runs; the maker's button
# reaches the desktop's opener with the site's address; the close button ends the program.
# Usage: menu_window.sh DIST_DIR SCREENSHOT_DIR
set -euo pipefail
dist=$1
shots=$2
source "$(dirname "$0")/common.sh"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"
stand_in_opener
export PATH="$work/bin:$PATH"

run_menu "Dravelon. Сервисное меню"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
grep -q "Geometry: 738x498" <<<"$geometry" || fail "the window is not 738x498"
grep -q "Position: 271,151" <<<"$geometry" || fail "the window is not centred on the 1280x800 screen"
sleep 1.5 # the deferred start switches the buttons on and plays the car animation
import -window root "$shots/menu_ru.png"

# Another program's window lying over the licence button hides it from the pointer: the button neither
# lights nor changes the tip line, while its uncovered part does. Without the shadow every control lies
# 9 pixels further right and down.
tip_line() { import -window "$window" -crop 360x32+54+380 "$work/$1.png"; }
changed() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" != 0 ]; }
convert -size 60x40 xc:'#C8323C' "$work/cover.png"
display -geometry +$((271 + 289))+$((151 + 444)) "$work/cover.png" &
background_pids+=("$!")
timeout 10 xdotool search --sync --onlyvisible --name "cover.png" >/dev/null || fail "no covering window"
# The pointer comes from the desktop. A jump straight from the menu into the covering window would leave
# the menu one turn of its event loop in which the pointer's leaving is not handled yet, and the idle hit
# test could see the pointer's new place as its own for that turn.
xdotool mousemove 5 5
sleep 0.3
tip_line default
xdotool mousemove --window "$window" 310 455
sleep 0.6
tip_line covered
changed default covered && fail "a button under another window reacted to the pointer"
xdotool mousemove --window "$window" 400 455
sleep 0.6
tip_line uncovered
changed default uncovered || fail "the licence button's uncovered part did not show its tip"
kill "${background_pids[-1]}"
xdotool mousemove --window "$window" 360 240

# The maker's button (bottom left) opens the site's root address.
xdotool mousemove --window "$window" 130 455 click 1
for _ in $(seq 50); do
    [ -s "$work/opened.txt" ] && break
    sleep 0.1
done
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "http://www.velquor.by" ] ||
    fail "opened '$(cat "$work/opened.txt" 2>/dev/null)' instead of the maker's site"

close_menu

# Started with /BY the store holds Belarusian and the caption follows it. The toolkit's own options are
# arguments like any other, ignored.
run_menu "Dravelon. Сэрвіснае меню" /BY -platform nosuch
sleep 1.5
import -window root "$shots/menu_by.png"

# Without the training program the start button warns, in a dialog titled exactly as its kind says.
rm "$work/program/QUELM32.EXE"
xdotool mousemove --window "$window" 560 228 click 1
timeout 10 xdotool search --sync --onlyvisible --name "^Папярэджанне\$" >/dev/null ||
    fail "no warning titled exactly 'Папярэджанне'"
echo "menu window: ok"
