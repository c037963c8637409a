#!/usr/bin/env bash
# The document viewer in the real program under Xvfb: the bottom buttons open the documents of the
# menu's language in a modal viewer over the menu; a click on an e-mail or a web address reaches the
# desktop's opener while the viewer stays open; a missing Belarusian description is reported and the
# menu works on; unlike the menu, the viewer grows with the screen's dots per inch.
# Usage: viewer_documents.sh DIST_DIR SCREENSHOT_DIR
set -euo pipefail
dist=$1
shots=$2
source "$(dirname "$0")/common.sh"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"
stand_in_opener
export PATH="$work/bin:$PATH"

# click_button X Y: a bottom button of the menu, once the deferred start has switched the buttons on.
click_button() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# viewer CAPTION: waits for the viewer with that caption ($viewer).
viewer() {
    viewer=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) ||
        fail "no viewer captioned '$1'"
    sleep 0.5
}

# press KEY WINDOW: a key as the user types it, into that window.
press() {
    xdotool windowfocus "$2" 2>/dev/null || true
    xdotool key "$1"
}

close_viewer() {
    press Escape "$viewer"
    for _ in $(seq 30); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null || return 0
        sleep 0.1
    done
    fail "Esc left the viewer '$1' open"
}

# The program's own links document, in Russian, and a document whose first two lines are addresses.
run_menu "Dravelon. Сервисное меню"
sleep 1.5
click_button 644 454
viewer "Текстовый файл:  Links.txt"
geometry=$(xdotool getwindowgeometry "$viewer")
grep -q "Geometry: 764x518" <<<"$geometry" || fail "the viewer is not 764x518 at 96 dots per inch: $geometry"
grep -q "Position: 258,141" <<<"$geometry" || fail "the viewer is not centred over the menu: $geometry"
import -window root "$shots/viewer_links_ru.png"
close_viewer "Текстовый файл:  Links.txt"

printf 'info@velquor.by\r\nwww.velquor.by\r\n' > "$work/program/Links.txt"
click_button 644 454
viewer "Текстовый файл:  Links.txt"
# Lines of 19 pixels below a top margin of 7, text from a left margin of 10.
xdotool mousemove --window "$viewer" 40 16 click 1
sleep 0.5
xdotool mousemove --window "$viewer" 40 35 click 1
sleep 0.5
xdotool search --onlyvisible --name "^Текстовый файл:  Links.txt\$" >/dev/null ||
    fail "a click on a link closed the viewer"
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "$(printf 'mailto:info@velquor.by\nhttp://www.velquor.by')" ] ||
    fail "the links opened '$(cat "$work/opened.txt" 2>/dev/null)'"
close_viewer "Текстовый файл:  Links.txt"

# A line selected with the mouse, then the popup menu's "Копировать" opened with a right click on it.
printf 'Первая строка\r\nВторая строка для копирования\r\nТретья\r\n' > "$work/program/Links.txt"
printf 'before' | xclip -quiet -i -selection clipboard >/dev/null 2>&1 &
click_button 644 454
viewer "Текстовый файл:  Links.txt"
xdotool mousemove --window "$viewer" 11 35 mousedown 1
xdotool mousemove --window "$viewer" 150 36 mousemove --window "$viewer" 400 37 mouseup 1
sleep 0.3
shown_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
before=$(shown_windows)
xdotool mousemove --window "$viewer" 60 35 click 3
for _ in $(seq 50); do
    [ "$(shown_windows)" -gt "$before" ] && break
    sleep 0.1
done
[ "$(shown_windows)" -gt "$before" ] || fail "a right click on the selection opened no popup menu"
import -window root "$shots/viewer_popup_copy.png"
# The popup's first item, "Копировать".
xdotool key Down Return
copied=""
for _ in $(seq 30); do
    copied=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
    [ "$copied" = "Вторая строка для копирования" ] && break
    sleep 0.1
done
[ "$copied" = "Вторая строка для копирования" ] ||
    fail "the popup's Копировать copied '$copied', not the line selected with the mouse"
close_viewer "Текстовый файл:  Links.txt"
close_menu

# Belarusian: without its description the menu warns, and the licence opens afterwards.
rm "$work/program/Readme_BY.txt"
run_menu "Dravelon. Сэрвіснае меню" /BY
sleep 1.5
click_button 499 454
box=$(timeout 10 xdotool search --sync --onlyvisible --name "^Папярэджанне\$" | head -n 1) ||
    fail "no warning about the missing Readme_BY.txt"
sleep 0.3
import -window root "$shots/viewer_missing_readme_by.png"
press Return "$box"
sleep 0.5
click_button 347 454
viewer "Тэкставы файл:  License_BY.txt"
import -window root "$shots/viewer_license_by.png"
close_viewer "Тэкставы файл:  License_BY.txt"
close_menu

# At 144 dots per inch the viewer is half as large again; the menu keeps its pixels.
QT_FONT_DPI=144 run_menu "Dravelon. Сервисное меню"
# 720 x 480 with the shadow, 738 x 498 where the shadow falls back (no compositor).
xdotool getwindowgeometry "$window" | grep -qE "Geometry: (720x480|738x498)" ||
    fail "the menu changed its size at 144 dpi"
sleep 1.5
click_button 347 454
viewer "Текстовый файл:  License.txt"
geometry=$(xdotool getwindowgeometry "$viewer")
grep -q "Geometry: 1146x777" <<<"$geometry" || fail "the viewer did not scale to 144 dots per inch: $geometry"
import -window root "$shots/viewer_license_144dpi.png"
close_viewer "Текстовый файл:  License.txt"
close_menu
echo "viewer documents: ok"
