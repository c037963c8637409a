#!/usr/bin/env bash
# The menu with its shadow on a desktop people use: a window manager with its compositing manager, over a
# light desktop. The same journey on each: the start (one task bar entry, the menu focused, its shadow
# below it), another window over the menu's right side and a click on the menu (the shadow, the ribbon's
# top and the start button's edge come up with the menu), a drag watched half-way, minimise and restore,
# the compositing manager stopped and started again where it runs on its own, and Alt+F4; where the menu
# shows no shadow, its outline and the task bar's close. What counts is
# what a person sees (screenshots and pixels) and what the window manager lists.
# Usage: desktops.sh DIST_DIR SHOTS_DIR DESKTOP_PROBE DESKTOP (one of desktop.sh's $desktop_names)
set -euo pipefail
dist=$1
shots=$2
desktop_probe=$3
desktop=$4
here=$(dirname "$0")
source "$here/common.sh"
source "$here/desktop.sh"
caption="Dravelon. Сервисное меню"
mkdir -p "$shots"

shoot() {
    import -window root "$work/shot.png"
}
# grey X Y and colour X Y: a pixel of the last screenshot, its brightness or "red green blue".
grey() {
    convert "$work/shot.png" -crop "1x1+$1+$2" -format '%[fx:int((r+g+b)/3*255+0.5)]' info:
}
colour() {
    convert "$work/shot.png" -crop "1x1+$1+$2" -format '%[fx:int(r*255+0.5)] %[fx:int(g*255+0.5)] %[fx:int(b*255+0.5)]' info:
}
# shows_desktop X Y: a screenshot taken now shows the desktop's grey at X Y, as in its corner.
shows_desktop() {
    shoot || return 1
    local desk
    desk=$(grey 2 2)
    [ "$(grey "$1" "$2")" -ge $((desk - 8)) ]
}
# The window's frame: its ancestor just below the root. Fails when a window on the way is gone, as frames
# are while a window manager restarts: the caller asks again rather than walking from nothing for ever.
frame_of() {
    local w=$1 parent
    while :; do
        parent=$(xwininfo -tree -id "$w" 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -n "$parent" ] || return 1
        [ "$parent" = "$root_id" ] && { printf '%d\n' "$w"; return; }
        w=$parent
    done
}
# The root's children top first, as decimal ids.
stacking() {
    xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | while read -r id; do printf '%d\n' "$id"; done
}
# The shadow lies directly below the menu's frame; where it carries the menu, the menu lies inside it.
shadow_below_frame() {
    if [ "$carried" = yes ]; then
        [ "$(xwininfo -tree -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')" = "$(printf '0x%x' "$shadow")" ]
        return
    fi
    local frame
    frame=$(frame_of "$window") || return 1
    [ "$(stacking | grep -x -A1 "$frame" | sed -n 2p)" = "$shadow" ]
}
map_state() {
    xwininfo -id "$1" | sed -n 's/^ *Map State: //p'
}
# place WINDOW: its top-left corner on the screen as "X Y".
place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}
# wait_until SECONDS COMMAND...: the command succeeds within the time.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# shadow_state: what the shadow is now, for a failure's message.
shadow_state() {
    local below=no
    shadow_below_frame && below=yes
    echo "shadow $(map_state "$shadow") at $(place "$shadow"), directly below the frame: $below; menu at $(place "$window"), $(xwininfo -id "$window" | sed -n 's/^ *Width: //p') wide"
}
# menu_on_top: the window manager lists the menu (the window it manages for it) above every other one.
menu_on_top() {
    [ "$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tail -n 1)" = "$(printf '0x%x' "$managed")" ]
}
has_icon() {
    xprop -id "$managed" _NET_WM_ICON | grep -q 'Icon ('
}
# focused WINDOW: the window manager names WINDOW its active window.
focused() {
    xprop -root _NET_ACTIVE_WINDOW | grep -qiw "$(printf '0x%x' "$1")"
}
# iconic: the window manager marks the menu minimised (some leave a minimised window mapped).
iconic() {
    xprop -id "$managed" WM_STATE | grep -q 'window state: Iconic'
}
# framed_anew OLD_FRAME: the menu lies in a frame again, and the frame OLD_FRAME is gone.
framed_anew() {
    local frame
    frame=$(frame_of "$window") && [ "$frame" != "$window" ] && ! stacking | grep -qx "$1"
}
# wake_window_manager: a property of the root window changes, which every window manager hears. Openbox
# 3.6 handles the events it has already read only once the display sends it another: a click read while it
# took the windows over waits there, with the pointer frozen by Openbox's own grab for the click, until
# anything else reaches it.
wake_window_manager() {
    xprop -root -f _TAVIMOR_TEST_WAKE 32c -set _TAVIMOR_TEST_WAKE "$RANDOM"
}
# click_menu_up WHEN: a click on the menu's road picture raises it, its shadow directly below it.
# A window manager that has just taken the windows over may still be placing them, or not yet listen for
# clicks on them: a click it let pass is given again, where the menu lies by then.
click_menu_up() {
    local mx my raised=no
    for _ in 1 2 3; do
        read -r mx my <<<"$(place "$window")"
        xdotool mousemove $((mx + 360)) $((my + 240)) click 1
        if wait_until 5 menu_on_top; then
            raised=yes
            break
        fi
        wake_window_manager
        if wait_until 5 menu_on_top; then
            raised=yes
            break
        fi
    done
    [ "$raised" = yes ] || fail "$desktop $1: a click did not raise the menu: $(xprop -root _NET_CLIENT_LIST_STACKING); pointer $(xdotool getmouselocation)"
    wait_until 10 shadow_shown || fail "$desktop $1: after a click the shadow is not directly below the menu"
}
shadow_at_menu() {
    local mx my sx sy
    read -r mx my <<<"$(place "$window")"
    read -r sx sy <<<"$(place "$shadow")"
    [ "$sx" = $((mx - 9)) ] && [ "$sy" = $((my - 18)) ]
}
shadow_shown() {
    [ "$(map_state "$shadow")" = IsViewable ] && ! { [ "$carried" = yes ] && iconic; } && shadow_below_frame &&
        shadow_at_menu
}
# Some window managers (mutter) leave a window they hide mapped and only mark it iconic.
shadow_hidden() {
    [ "$(map_state "$shadow")" != IsViewable ] || { [ "$carried" = yes ] && iconic; }
}
menu_size_is() {
    xwininfo -id "$window" | grep -q "Width: $1\$" && xwininfo -id "$window" | grep -q "Height: $2\$"
}
# What a person sees around the menu with its shadow: the ribbon's top above it, the start button's
# edge right of it, and the shadow darkening the desktop next to its right side.
# shown_shadowed: a screenshot taken now shows the menu with its shadow.
shown_shadowed() {
    shoot && looks_shadowed >/dev/null
}
looks_shadowed() {
    local mx my r g b
    read -r mx my <<<"$(place "$window")"
    read -r r g b <<<"$(colour $((mx + 120)) $((my - 6)))"
    [ "$r" -gt 180 ] && [ "$b" -lt 120 ] || { echo "no ribbon top above the menu ($r $g $b)"; return 1; }
    read -r r g b <<<"$(colour $((mx + 724)) $((my + 210)))"
    [ "$r" -gt 180 ] && [ "$b" -lt 120 ] || { echo "no start button edge beside the menu ($r $g $b)"; return 1; }
    local near far
    near=$(grey $((mx + 722)) $((my + 140)))
    far=$(grey $((mx + 770)) $((my + 140)))
    [ "$near" -lt $((far - 40)) ] || { echo "no shadow right of the menu ($near against $far)"; return 1; }
    # The compositing manager adds no shadow of its own to the left of the menu or above it.
    [ "$(grey $((mx - 12)) $((my + 200)))" -ge $(($(grey $((mx - 40)) $((my + 200))) - 8)) ] ||
        { echo "a shadow left of the menu"; return 1; }
    # The top corners outside the art's rounded shape show the desktop.
    local desk
    desk=$(grey 2 2)
    [ "$(grey "$mx" "$my")" -ge $((desk - 8)) ] || { echo "a dark square in the top left corner"; return 1; }
    [ "$(grey $((mx + 719)) "$my")" -ge $((desk - 8)) ] || { echo "a dark square in the top right corner"; return 1; }
}
# No pixel of the band where the shadow was is black.
no_black_band() {
    local mx my x y
    read -r mx my <<<"$(place "$window")"
    for x in 735 745 755; do
        for y in 60 240 460; do
            [ "$(grey $((mx + x)) $((my + y)))" -gt 60 ] || { echo "black at +$x,+$y"; return 1; }
        done
    done
    for x in 100 400 700; do
        [ "$(grey $((mx + x)) $((my + 505)))" -gt 60 ] || { echo "black at +$x,+505"; return 1; }
    done
}

# Where the menu shows no shadow (no compositing manager, or a window manager that keeps the windows it
# does not manage on top): the outline, minimise and restore, and the task bar's close.
outline_journey() {
    wait_until 10 menu_size_is 738 498 || fail "$desktop: the menu is not in its outline"
    local shadow
    if shadow=$(find_window "$caption" shadow); then
        wait_until 10 shadow_hidden || fail "$desktop: the shadow window shows"
    fi
    sleep 0.5
    shoot && cp "$work/shot.png" "$shots/desktop_${desktop}_outline.png"
    local mx my desk
    read -r mx my <<<"$(place "$window")"
    desk=$(grey 2 2)
    [ "$(grey "$mx" "$((my + 9))")" -ge $((desk - 8)) ] || fail "$desktop: the outline's corner is not cut"
    [ "$(grey $((mx + 300)) $((my + 100)))" -lt 128 ] || fail "$desktop: the menu does not show in its outline"
    why=$(no_black_band) || fail "$desktop in the outline: $why"
    xdotool windowminimize "$window"
    # Some window managers (mutter) leave a minimised window mapped and only mark it iconic.
    wait_until 10 iconic ||
        fail "$desktop: the menu did not minimise"
    xdotool windowactivate "$window" 2>/dev/null || wmctrl -i -a "$window"
    wait_until 10 focused "$window" || fail "$desktop: the menu did not come back focused"
    # The task bar's close: the window manager asks the menu to close.
    wmctrl -i -c "$window"
    wait_for_exit "$menu" 10
    [ "$rc" = 0 ] || fail "$desktop: the task bar's close left the menu with '$rc'"
}

# compositing STOP|START: the desktop's compositing manager stops or starts, waited for.
compositing() {
    case "$desktop:$1" in
    openbox-picom:stop) stop_picom ;;
    openbox-picom:start) start_picom ;;
    metacity:stop | metacity:start)
        local flag=--composite want=yes
        [ "$1" = stop ] && flag=--no-composite want=no
        metacity --replace "$flag" >"$work/wm-$1.log" 2>&1 &
        background_pids+=("$!")
        wait_compositor "$want" || fail "$desktop: compositing did not $1" ;;
    esac
}

# compositing_off_and_on: the menu takes its outline where it stands while nothing composes, with nothing
# black around it, and its shadow again once something does.
compositing_off_and_on() {
    local mx my ox oy
    read -r mx my <<<"$(place "$window")"
    compositing stop
    wait_until 10 menu_size_is 738 498 || fail "$desktop: without the compositor the menu kept its rectangle"
    if [ "$carried" = no ]; then
        wait_until 5 shadow_hidden || fail "$desktop: the shadow stayed without a compositor"
    fi
    read -r ox oy <<<"$(place "$window")"
    [ "$ox $oy" = "$((mx - 9)) $((my - 9))" ] || fail "$desktop: the outline moved the art ($ox $oy from $mx $my)"
    sleep 0.5
    shoot && cp "$work/shot.png" "$shots/desktop_${desktop}_no_compositor.png"
    why=$(no_black_band) || fail "$desktop without its compositor: $why"
    compositing start
    wait_until 10 menu_size_is 720 480 || fail "$desktop: the compositor back, the menu kept its outline"
    wait_until 10 shadow_shown || fail "$desktop: the compositor back, the shadow did not return ($(shadow_state))"
    # A restarted window manager stacks the windows it found as it likes: the menu is clicked up first.
    [ "$desktop" = metacity ] && click_menu_up "after metacity's restart"
    sleep 0.5
    shoot && cp "$work/shot.png" "$shots/desktop_${desktop}_compositor_back.png"
    why=$(looks_shadowed) || fail "$desktop with the compositor back: $why"
}

# frame_centred WINDOW: WINDOW's frame (its rectangle widened by the frame the window manager declares)
# is centred over the menu, to the pixel.
frame_centred() {
    local x y w h sides mx my
    read -r x y < <(place "$1")
    w=$(xwininfo -id "$1" | sed -n 's/^ *Width: //p')
    h=$(xwininfo -id "$1" | sed -n 's/^ *Height: //p')
    sides=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
    [ -n "$sides" ] || sides=0,0,0,0
    IFS=, read -r left right top bottom <<<"$sides"
    read -r mx my < <(place "$window")
    # The frame's centre and the menu's (720 x 480), doubled so that halves compare exactly.
    local fx=$((2 * (x - left) + w + left + right)) fy=$((2 * (y - top) + h + top + bottom))
    local cx=$((2 * mx + 720)) cy=$((2 * my + 480))
    [ $((fx - cx)) -ge -1 ] && [ $((fx - cx)) -le 1 ] && [ $((fy - cy)) -ge -1 ] && [ $((fy - cy)) -le 1 ]
}

# viewer_centred: the description opens centred over the menu by its frame, the first time and again.
viewer_centred() {
    local time viewer
    for time in first second; do
        # A click within the double-click time of the one that opened the last viewer is the second half of
        # a double click, which the menu's buttons do not take: clicked again until the viewer shows.
        viewer=""
        for _ in $(seq 10); do
            xdotool mousemove --window "$window" 500 450 click 1
            viewer=$(wait_for_window 1 'Текстовый файл:  Readme.txt') && break
        done
        [ -n "$viewer" ] || fail "$desktop: no document viewer ($time)"
        wait_until 10 frame_centred "$viewer" ||
            fail "$desktop: the viewer is not centred over the menu the $time time: $(place "$viewer"), $(xprop -id "$viewer" _NET_FRAME_EXTENTS), menu at $(place "$window")"
        xdotool key Escape
        wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Текстовый файл' >/dev/null" ||
            fail "$desktop: Esc left the viewer open"
    done
}

journey() {
    local desktop=$1
    start_display 1280x800
    root_id=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    private_settings
    rm -rf "$work/program"
    cp -r "$dist" "$work/program"
    start_desktop "$desktop"
    light_desktop

    run_menu "$caption"
    # The window the desktop manages for the menu: the menu itself, or the shadow window carrying it.
    managed=$window
    if [ "$carried" = yes ]; then
        managed=$(wait_for_window 10 "$caption" shadow) || fail "$desktop: no shadow window carrying the menu"
    fi
    # Start: one task bar entry, the menu's, focused.
    wait_until 10 focused "$managed" || fail "$desktop: the menu is not focused: $(xprop -root _NET_ACTIVE_WINDOW)"
    local listed
    listed=$(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' | while read -r id; do
        xprop -id "$id" WM_NAME | grep -q "\"$caption\"" && printf '%d\n' "$id"; done)
    [ "$listed" = "$managed" ] || fail "$desktop: the task bar lists '$listed', not the menu $managed alone"
    if [ "$shadowed" = no ]; then
        outline_journey
        return
    fi
    # The task bar's entry bears the program's icon, which comes with the menu's deferred start.
    wait_until 10 has_icon || fail "$desktop: the task bar's entry has no icon"
    if [ "$carried" = yes ]; then
        shadow=$managed
    else
        shadow=$(wait_for_window 10 "$caption" shadow) || fail "$desktop: no shadow window"
        # The window manager leaves the shadow alone: not listed, not framed.
        xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$shadow")" && fail "$desktop: the shadow is listed"
        [ "$(frame_of "$shadow")" = "$shadow" ] || fail "$desktop: the window manager framed the shadow window"
    fi
    wait_until 10 shadow_shown || fail "$desktop: the shadow is not directly below the menu at its place"
    sleep 0.5
    shoot && cp "$work/shot.png" "$shots/desktop_${desktop}_start.png"
    viewer_centred
    why=$(looks_shadowed) || fail "$desktop at the start: $why"

    # Another window over the menu's right side, then a click on the menu brings all of it up.
    local mx my
    read -r mx my <<<"$(place "$window")"
    xmessage -geometry 300x300+$((mx + 600))+$((my + 100)) "another window" &
    background_pids+=("$!")
    local other
    other=$(wait_for_window 10 xmessage) || fail "$desktop: no other window"
    wait_until 10 focused "$other" || true
    click_menu_up "over another window"
    sleep 0.5
    shoot && cp "$work/shot.png" "$shots/desktop_${desktop}_raised.png"
    why=$(looks_shadowed) || fail "$desktop after a click over another window: $why"

    # A drag by the top band, watched half-way with the button still down.
    xdotool mousemove $((mx + 300)) $((my + 20)) mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $((mx + 300 - step * 15)) $((my + 20 + step * 10))
        sleep 0.05
    done
    wait_until 5 shadow_shown || fail "$desktop: half-way through a drag the shadow lags behind the menu"
    sleep 0.3
    shoot && cp "$work/shot.png" "$shots/desktop_${desktop}_dragging.png"
    why=$(looks_shadowed) || fail "$desktop half-way through a drag: $why"
    xdotool mouseup 1
    local nx ny
    read -r nx ny <<<"$(place "$window")"
    # The menu went as far as the pointer did, (-90, +60).
    [ "$nx $ny" = "$((mx - 90)) $((my + 60))" ] || fail "$desktop: the drag took the menu from $mx $my to $nx $ny"
    wait_until 5 shadow_shown || fail "$desktop: after the drag the shadow is not at the menu"

    # A press on the shadow's band leaves the live menu on top while the button is down.
    xdotool mousemove $((nx + 740)) $((ny + 300)) mousedown 1
    sleep 0.3
    shadow_shown || { xdotool mouseup 1; fail "$desktop: a press on the shadow put it above the menu"; }
    shoot && cp "$work/shot.png" "$shots/desktop_${desktop}_band_pressed.png"
    xdotool mouseup 1
    why=$(looks_shadowed) || fail "$desktop with the shadow pressed: $why"

    # Another workspace: the shadow goes with the menu and comes back with it.
    if [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS | grep -o '[0-9]*$')" -gt 1 ]; then
        wmctrl -s 1
        wait_until 10 shadow_hidden || fail "$desktop: the shadow stayed on another workspace"
        wmctrl -s 0
        wait_until 10 shadow_shown || fail "$desktop: back on the menu's workspace, the shadow did not return"
    fi

    # Minimise: the shadow goes with the menu and the desktop shows where both were; restore brings both.
    xdotool windowminimize "$managed"
    wait_until 10 shadow_hidden || fail "$desktop: the shadow stayed on screen with the menu minimised"
    # The compositing manager repaints the place in its own time, later on a busy machine: looked at
    # until it shows the desktop.
    wait_until 5 shows_desktop $((nx + 740)) $((ny + 300)) || fail "$desktop: something stayed where the shadow was"
    cp "$work/shot.png" "$shots/desktop_${desktop}_minimised.png"
    xdotool windowactivate "$managed" 2>/dev/null || wmctrl -i -a "$managed"
    wait_until 10 shadow_shown || fail "$desktop: restored, the shadow did not come back below the menu"
    sleep 0.5
    shoot && cp "$work/shot.png" "$shots/desktop_${desktop}_restored.png"
    why=$(looks_shadowed) || fail "$desktop after restore: $why"

    # The compositing manager stopped: the menu takes its outline where it stands, nothing black; started
    # again: the shadow comes back. Picom runs on its own; metacity composes by itself and is restarted
    # without compositing and with it.
    if [ "$desktop" = openbox-picom ] || [ "$desktop" = metacity ]; then
        compositing_off_and_on
    fi

    if [ "$desktop" = openbox-picom ]; then
        # The window manager restarts: it gives the menu back to the root and frames it anew.
        local before
        before=$(frame_of "$window") || fail "$desktop: the menu lies in no frame"
        openbox --replace >"$work/wm2.log" 2>&1 &
        background_pids+=("$!")
        wait_until 20 framed_anew "$before" ||
            fail "$desktop: the new window manager did not frame the menu anew"
        wait_until 10 shadow_shown || fail "$desktop: after the window manager's restart the shadow is not below the menu"
        # The new window manager stacks the windows it found as it likes: the menu is clicked up first.
        click_menu_up "after the window manager's restart"
        # The new window manager and the compositing manager settle the windows they were handed over in
        # their own time: the screen is looked at until it shows the menu with its shadow, or time runs out.
        wait_until 5 shown_shadowed || true
        cp "$work/shot.png" "$shots/desktop_${desktop}_wm_restarted.png"
        why=$(looks_shadowed) || fail "$desktop after the window manager's restart: $why"
    fi

    # Alt+F4 is the desktop's close: the program ends as with the close button.
    # Typed, not sent to the window: the window manager takes the keys and asks the menu to close. The
    # user clicks the menu first, as after restoring it some window managers leave the keyboard with the
    # window that had it.
    click_menu_up "before Alt+F4"
    wait_until 10 focused "$managed" || fail "$desktop: the menu is not focused before Alt+F4: $(xprop -root _NET_ACTIVE_WINDOW)"
    # As a person types it, Alt held while F4 goes down and up: KWin lost most chords sent in one go.
    xdotool keydown alt
    sleep 0.2
    xdotool key F4
    sleep 0.2
    xdotool keyup alt
    wait_for_exit "$menu" 10
    if [ "$rc" != 0 ]; then
        shoot && cp "$work/shot.png" "$shots/failed_desktop_${desktop}_close.png"
        wmctrl -i -c "$managed"
        wait_for_exit "$menu" 10
        fail "$desktop: Alt+F4 left the menu running (focus on $(xdotool getwindowfocus), menu $window; the task bar's close then: '$rc')"
    fi
}

journey "$desktop"
echo "desktop $desktop: ok"
