#!/usr/bin/env bash
# The shadow window under Xvfb with a compositing manager (xcompmgr), over a white desktop window that
# writes down the clicks reaching it: the soft shadow shows to the lower right of the menu and the top
# of the year ribbon above it, the menu lies above its shadow, a drag moves both windows together, a
# click on a fully transparent pixel of the shadow falls through to the desktop while a click on the
# shadow itself does not. Without the compositing manager the menu is 738 x 498 in the outline of its
# map file and the shadow window goes away. Usage: menu_shadow.sh DIST_DIR SCREENSHOT_DIR
set -euo pipefail
dist=$1
shots=$2
source "$(dirname "$0")/common.sh"

caption="Dravelon. Сервисное меню"
start_display 1280x800
private_settings
cp -r "$dist" "$work/program"

stdbuf -oL xev -geometry 1280x800+0+0 -event button >"$work/desktop.txt" 2>&1 &
background_pids+=("$!")
timeout 10 xdotool search --sync --onlyvisible --name '^Event Tester$' >/dev/null || fail "no desktop window"
xcompmgr >/dev/null 2>&1 &
compositor=$!
background_pids+=("$compositor")
# xcompmgr claims the compositing selection with a window of its own as soon as it has made it.
timeout 10 xdotool search --sync --name '^xcompmgr$' >/dev/null || fail "xcompmgr did not start"
sleep 0.3

# geometry_is WINDOW WIDTHxHEIGHT X,Y
geometry_is() {
    local geometry
    geometry=$(xdotool getwindowgeometry "$1")
    grep -q "Geometry: $2\$" <<<"$geometry" && grep -q "Position: $3 " <<<"$geometry"
}
# grey X Y: the brightness (0 to 255) of a pixel of the last screenshot, the mean of red, green, blue.
grey() {
    convert "$work/shot.png" -crop "1x1+$1+$2" -format '%[fx:int((r+g+b)/3*255+0.5)]' info:
}
# colour X Y: the pixel as "red green blue".
colour() {
    convert "$work/shot.png" -crop "1x1+$1+$2" -format '%[fx:int(r*255+0.5)] %[fx:int(g*255+0.5)] %[fx:int(b*255+0.5)]' info:
}
shoot() {
    import -window root "$work/shot.png"
}

run_menu "$caption"
shadow=$(wait_for_window 10 "$caption" shadow) || fail "no shadow window"
sleep 1.5 # the deferred start aligns and restacks the windows and plays the car animation
geometry_is "$window" 720x480 280,160 || fail "the menu is not 720x480 at 280,160: $(xdotool getwindowgeometry "$window")"
geometry_is "$shadow" 773x542 271,142 || fail "the shadow is not 773x542 at 271,142: $(xdotool getwindowgeometry "$shadow")"
order=$(xwininfo -root -children | grep -oE "$(printf '0x%x|0x%x' "$window" "$shadow")" | tr '\n' ' ')
[ "$order" = "$(printf '0x%x 0x%x ' "$window" "$shadow")" ] || fail "the menu does not lie above its shadow ($order)"

shoot
cp "$work/shot.png" "$shots/menu_shadow.png"
# The shadow darkens the white desktop most next to the window and fades out to the band's end, 39
# pixels to the right and 27 below, with no step on the way; the window casts nothing to its left or
# above it.
right=() below=()
for x in 1000 1005 1010 1015 1020 1025 1030 1035 1039; do right+=("$(grey "$x" 300)"); done
for y in 640 644 648 652 656 660 664 667; do below+=("$(grey 640 "$y")"); done
echo "right of the window: ${right[*]}; below it: ${below[*]}"
for band in "${right[*]}" "${below[*]}"; do
    read -ra values <<<"$band"
    [ "${values[0]}" -ge 70 ] && [ "${values[0]}" -le 115 ] || fail "the shadow next to the window is ${values[0]}"
    [ "${values[-1]}" -eq 255 ] || fail "the shadow reaches beyond its band (${values[-1]})"
    for i in $(seq 1 $((${#values[@]} - 1))); do
        [ "${values[i]}" -gt "${values[i - 1]}" ] || [ "${values[i]}" -eq 255 ] ||
            fail "the shadow does not lighten steadily outwards: ${values[*]}"
    done
done
[ "$(grey 275 400)" -eq 255 ] || fail "a shadow left of the window"
[ "$(grey 640 150)" -eq 255 ] || fail "a shadow above the window"
# The top of the year ribbon (yellow) above the window, and the start button's edge to its right.
read -r r g b <<<"$(colour 400 154)"
[ "$r" -gt 180 ] && [ "$b" -lt 120 ] || fail "no ribbon top above the window ($r $g $b)"
read -r r g b <<<"$(colour 1004 370)"
[ "$r" -gt 180 ] && [ "$b" -lt 120 ] || fail "no start button edge right of the window ($r $g $b)"

# Dragging the menu by its top band, in two steps, moves the shadow along.
xdotool mousemove 580 180 mousedown 1 mousemove 610 200 mousemove 630 220 mouseup 1
sleep 0.5
geometry_is "$window" 720x480 330,200 || fail "the drag left the menu at $(xdotool getwindowgeometry "$window")"
geometry_is "$shadow" 773x542 321,182 || fail "the shadow did not follow: $(xdotool getwindowgeometry "$shadow")"

# A fully transparent pixel of the shadow window lets the click through to the desktop; a pixel of the
# shadow itself takes it.
xdotool mousemove $((321 + 760)) $((182 + 8)) click 1
sleep 0.3
xdotool mousemove $((321 + 740)) $((182 + 300)) click 1
sleep 0.3
presses=$(grep -c '^ButtonPress' "$work/desktop.txt" || true)
[ "$presses" = 1 ] && grep -q 'root:(1081,190)' "$work/desktop.txt" ||
    fail "the desktop got $presses clicks: $(grep -A1 '^ButtonPress' "$work/desktop.txt" | tr '\n' ' ')"
close_menu

# Without a compositing manager the shadow could only show black: the menu takes its outline instead.
kill "$compositor"
for _ in $(seq 100); do
    xdotool search --name '^xcompmgr$' >/dev/null 2>&1 || break
    sleep 0.05
done
run_menu "$caption"
sleep 1.5
geometry_is "$window" 738x498 271,151 || fail "without a compositor the menu is $(xdotool getwindowgeometry "$window")"
find_window "$caption" shadow >/dev/null && fail "the shadow window stayed visible without a compositor"
# The map's outline: the window's rectangle with the ribbon's top above it and the start button's edge
# beside it, none of the picture's 9-pixel strip to the left and below.
xwininfo -shape -id "$window" | grep -q "Window shape extents:  729x489+9+0" ||
    fail "the menu without its shadow is not shaped by its map: $(xwininfo -shape -id "$window" | grep -i shape)"
shoot
cp "$work/shot.png" "$shots/menu_no_compositor.png"
[ "$(grey 271 151)" -eq 255 ] || fail "the outline's rounded corner does not show the desktop"
[ "$(grey 300 200)" -lt 128 ] || fail "the menu does not show inside its outline"
close_menu
echo "menu shadow: ok"
