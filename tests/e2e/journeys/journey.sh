# shellcheck shell=bash
# Shared by the journeys: a user's desktop (a private X server with a compositing manager, private
# settings, the ready program folder copied, a stand-in for the desktop's opener) and the words a
# journey is told in: the menu's controls by name, pointing at them, what the screen shows there.
# Every journey is called as: JOURNEY.sh DIST_DIR SCREENSHOT_DIR NOTICE_SERVER
set -euo pipefail
dist=$1
shots=$2
notice_server=$3
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"

caption_ru="Dravelon. Сервисное меню"
caption_by="Dravelon. Сэрвіснае меню"
hive="$work/config/tavimor/user.reg"

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds, false when it has not within SECONDS.
wait_until() {
    local end=$(($(date +%s%3N) + $1 * 1000))
    shift
    while true; do
        "$@" && return 0
        [ "$(date +%s%3N)" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# The desktop: a white window under everything (the shadow shows against it), the compositing manager,
# the program folder, and the opener, which the menu finds first on its PATH.
desktop() {
    start_display 1280x800
    private_settings
    cp -r "$dist" "$work/program"
    stand_in_opener
    menu_path="$work/bin:$PATH"
    convert -size 1280x800 xc:white "$work/white.png"
    display -geometry 1280x800+0+0 -title desktop "$work/white.png" &
    background_pids+=("$!")
    timeout 10 xdotool search --sync --onlyvisible --name '^desktop$' >/dev/null || fail "no desktop window"
    start_compositor
}

start_compositor() {
    xcompmgr >/dev/null 2>&1 &
    compositor=$!
    background_pids+=("$compositor")
    # xcompmgr claims the compositing selection with a window of its own once it has made it.
    timeout 10 xdotool search --sync --name '^xcompmgr$' >/dev/null || fail "xcompmgr did not start"
}

stop_compositor() {
    kill "$compositor"
    wait "$compositor" 2>/dev/null || true
    wait_until 5 bash -c '! xdotool search --name "^xcompmgr\$" >/dev/null 2>&1' || fail "xcompmgr stayed"
}

# The menu's controls as "left top width height" in the window with its shadow; without the shadow the
# window is 18 pixels larger and every control lies 9 pixels further right and down ($inset).
declare -A controls=(
    [site]="0 428 264 52" [licence]="264 428 166 52" [readme]="430 428 138 52" [links]="568 428 152 52"
    [changes]="470 297 195 25" [responsibility]="470 335 195 25" [exit]="470 373 195 25"
    [close]="623 1 93 36" [start]="470 195 240 65" [vk]="606 129 57 58" [ok]="663 129 57 58"
    [language]="40 324 120 26" [tab_ab]="0 84 219 42" [tab_bc]="219 84 157 42" [tip]="45 371 360 40" [tabs]="0 84 376 42"
    [cars]="40 150 300 120")

# spot NAME: the control's centre in the window's coordinates.
spot() {
    local x y w h
    read -r x y w h <<<"${controls[$1]}"
    echo "$((x + w / 2 + inset)) $((y + h / 2 + inset))"
}

# point NAME, click NAME: the pointer onto the control, and a click there.
point() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(spot "$1")
}
click() {
    point "$1"
    xdotool click 1
}

shoot() {
    import -window root "$work/screen.png"
}

# look NAME FILE: what the screen shows of the control (or the whole window for "window") just now.
look() {
    local x y w h
    if [ "$1" = window ]; then
        read -r w h <<<"$(window_size)"
        x=-$inset y=-$inset
    else
        read -r x y w h <<<"${controls[$1]}"
    fi
    import -window root -crop "${w}x${h}+$((left + x + inset))+$((top + y + inset))" +repage "$work/$2.png"
}

# differing A B: how many pixels of two looks differ by more than a tenth of the colour range.
differing() {
    compare -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
# same A B / differ A B: the looks match but for at most 8 pixels, or differ in more than 40.
same() { [ "$(differing "$1" "$2")" -le 8 ]; }
differ() { [ "$(differing "$1" "$2")" -gt 40 ]; }

# becomes NAME LOOK [SECONDS]: the control comes to look like LOOK (within SECONDS, 5 by default).
becomes() {
    wait_until "${3:-5}" eval "look $1 now && same now $2"
}
# changes_from NAME LOOK [SECONDS]: the control comes to look unlike LOOK.
changes_from() {
    wait_until "${3:-5}" eval "look $1 now && differ now $2"
}

window_size() {
    xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\)$/\1 \2/p'
}

# placed: the menu's window ($window) at its size, 720 x 480 with the shadow or 738 x 498 without;
# sets $inset and the window's place ($left, $top).
placed() {
    local w h
    wait_until 10 eval 'read -r w h <<<"$(window_size)"; [ "$w" = 720 ] || [ "$w" = 738 ]' ||
        fail "the menu is $(window_size)"
    inset=$(((w - 720) / 2))
    read -r left top <<<"$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')"
}

# open_menu CAPTION ARGS...: the menu started from the program folder (pid $menu), placed, once its
# deferred start has switched its buttons on: the maker's button lights under the pointer.
open_menu() {
    run_menu "$@"
    placed
    switched_on || fail "the menu's buttons did not come on"
}

# switched_on: the menu's buttons answer the pointer (within 15 seconds): the maker's button lights
# under it, and turns back when the pointer leaves. Until they are on, a pointer resting on the button
# raises nothing more, so it comes onto the button anew each time. Its unlit look is taken once, with
# the pointer off it, as soon as the menu has painted it: taken again before each try, a busy menu could
# still show the light of the try before. On return the menu has followed the pointer back onto the
# background, so whatever it shows there is settled.
switched_on() {
    local end=$((SECONDS + 15))
    point cars
    wait_until 15 eval 'look site unlit && painted unlit' || return 1
    until point site && changes_from site unlit 1; do
        [ "$SECONDS" -lt "$end" ] || return 1
        point cars
        # A light that came after the try gave up goes out before the next one.
        becomes site unlit || return 1
    done
    point cars
    becomes site unlit
}

# painted LOOK: the look shows a picture rather than the bare desktop or a window not drawn yet, which
# are a colour or two.
painted() {
    [ "$(convert "$work/$1.png" -format '%k' info:)" -gt 16 ]
}

# shut_menu: the close button ends the program with exit code 0.
shut_menu() {
    click close
    wait_for_exit "$menu" 10
    [ "$rc" = 0 ] || fail "the close button left the menu with '$rc'"
}

# wait_for_box TITLE: a dialog or box titled exactly TITLE shows ($box).
wait_for_box() {
    box=$(wait_for_window 10 "$1") || fail "no window titled '$1'"
}

# press KEY WINDOW: a key typed into that window.
press() {
    xdotool windowactivate --sync "$2" 2>/dev/null || xdotool windowfocus "$2" 2>/dev/null || true
    xdotool key "$1"
}

# gone TITLE: no visible window is titled TITLE any more (waiting up to 5 seconds).
gone() {
    wait_until 5 eval "! find_window '$1' >/dev/null"
}

# opened: what the stand-in opener was asked to open, a line an address.
opened() {
    cat "$work/opened.txt" 2>/dev/null || true
}

# keep_looks A B: two looks that should have matched, and their difference, kept for a reader.
keep_looks() {
    mkdir -p "$shots"
    cp "$work/$1.png" "$shots/failed_$1.png"
    cp "$work/$2.png" "$shots/failed_$2.png"
    compare -fuzz 10% "$work/$1.png" "$work/$2.png" "$shots/failed_difference.png" 2>/dev/null || true
}

# keep_shot NAME: the screen as it is now, kept beside the build for a reader to look at.
keep_shot() {
    mkdir -p "$shots"
    import -window root "$shots/$1.png"
}
