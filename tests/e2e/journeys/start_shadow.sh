#!/usr/bin/env bash
# The start as the user sees it. On a desktop with a compositing manager the menu opens in the middle of
# the screen, 720 x 480, with its soft shadow to the right and below it, in Russian and with "/BY" in
# Belarusian. Asked for no shadow ("/NOSHADOW"), and again once the compositing manager has gone, the menu
# opens 738 x 498 in the outline of its map file, without the shadow, showing the same picture as before.
source "$(dirname "$0")/journey.sh"
desktop

# beside_window NAME: what the desktop shows in a band just right of the window and one just below it.
beside_window() {
    local w h
    read -r w h <<<"$(window_size)"
    shoot
    convert "$work/screen.png" -crop "24x200+$((left + w + 2))+$((top + 150))" +repage "$work/$1_right.png"
    convert "$work/screen.png" -crop "300x18+$((left + 200))+$((top + h + 2))" +repage "$work/$1_below.png"
}
convert -size 24x200 xc:white "$work/white_right.png"
convert -size 300x18 xc:white "$work/white_below.png"

# same_picture A B: two starts show the same menu, taken where nothing moves: the right-hand column of
# buttons, the bottom row and the language switch (the cars may still be driving in), away from the
# window's rounded corners, which the outline cuts and the shadow window draws.
same_picture() {
    local region
    for region in "250x428+455+0" "700x44+10+428" "201x47+0+306"; do
        convert "$work/$1.png" -crop "$region" +repage "$work/a.png"
        convert "$work/$2.png" -crop "$region" +repage "$work/b.png"
        same a b || { keep_looks a b; fail "$1 and $2 differ in $region by $(differing a b) pixels"; }
    done
}

# inner NAME: the 720 x 480 picture of a window without the shadow, the shadow's window size.
inner() {
    convert "$work/$1.png" -crop 720x480+9+9 +repage "$work/$1.png"
}

# With the shadow, in Russian.
open_menu "$caption_ru"
wait_for_window 10 "$caption_ru" shadow >/dev/null || fail "no shadow window with a compositing manager"
[ "$(window_size)" = "720 480" ] && [ "$left $top" = "280 160" ] || fail "the menu is $(window_size) at $left,$top"
beside_window shadow
differ shadow_right white_right || fail "no shadow right of the window"
differ shadow_below white_below || fail "no shadow below the window"
look window shadow_ru
keep_shot journey_start_shadow_ru
shut_menu

# With the shadow, in Belarusian: another picture where the buttons carry words.
open_menu "$caption_by" /BY
wait_for_window 10 "$caption_by" shadow >/dev/null || fail "no shadow window in Belarusian"
look window shadow_by
differ shadow_ru shadow_by || fail "the Belarusian menu looks like the Russian one"
keep_shot journey_start_shadow_by
shut_menu

# Asked for no shadow: the map's outline, the same picture, nothing beside the window.
open_menu "$caption_by" /BY /NOSHADOW
[ "$(window_size)" = "738 498" ] && [ "$left $top" = "271 151" ] || fail "/NOSHADOW: the menu is $(window_size) at $left,$top"
find_window "$caption_by" shadow >/dev/null && fail "/NOSHADOW: the shadow window shows"
xwininfo -shape -id "$window" | grep -q "Window shape extents:  729x489+9+0" ||
    fail "/NOSHADOW: the menu is not shaped by its map: $(xwininfo -shape -id "$window" | grep -i extents)"
beside_window plain
same plain_right white_right || fail "/NOSHADOW: something darkens the desktop right of the window"
same plain_below white_below || fail "/NOSHADOW: something darkens the desktop below the window"
look window plain_by
inner plain_by
same_picture shadow_by plain_by
keep_shot journey_start_noshadow_by
shut_menu

# The compositing manager gone: the menu could only show its shadow black, so it leaves it away.
stop_compositor
open_menu "$caption_ru"
[ "$(window_size)" = "738 498" ] || fail "without a compositing manager the menu is $(window_size)"
find_window "$caption_ru" shadow >/dev/null && fail "the shadow window shows without a compositing manager"
beside_window bare
same bare_right white_right || fail "without a compositing manager the desktop darkens right of the window"
look window plain_ru
inner plain_ru
same_picture shadow_ru plain_ru
keep_shot journey_start_no_compositor_ru
shut_menu
echo "journey start and shadow: ok"
