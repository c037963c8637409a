# Shared by the end-to-end scripts: a private X server and private settings folders in a temporary
# folder, all removed again however the script ends.

work=$(mktemp -d)
xvfb_pid=""
background_pids=()

cleanup() {
    for pid in "${background_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Xvfb picks a free display by itself and writes its number to the descriptor it is given. It does not
# reset when its last client leaves, as a desktop's server does not: a program started while it resets
# could not connect.
# Usage: start_display [WIDTHxHEIGHT]
start_display() {
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if grep -q '^[0-9]' "$work/display" 2>/dev/null; then
            export DISPLAY=":$(head -n1 "$work/display")"
            return 0
        fi
        sleep 0.05
    done
    fail "Xvfb did not start"
}

# The settings folders and the runtime folder of the instance lock, all inside the work folder; the update
# notice is asked of a local port where nothing listens, never of the maker's real site.
private_settings() {
    mkdir -p "$work/config" "$work/xdg" "$work/runtime"
    chmod 700 "$work/runtime"
    export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/xdg" XDG_RUNTIME_DIR="$work/runtime"
    export QT_QPA_PLATFORM=xcb
    export http_proxy=http://127.0.0.1:9
    unset no_proxy NO_PROXY
    # No session bus of the machine's (the desktop tests start one of their own): without any, the D-Bus
    # library would start one by forking the menu, and under the sanitizers such a child may spin for good.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
}

# Waits up to $2 seconds for process $1, a child of this shell, to end. Sets rc to its exit code, or to
# "running" when it has not ended.
wait_for_exit() {
    local pid=$1 seconds=$2
    rc=running
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            rc=0
            wait "$pid" || rc=$?
            return 0
        fi
        sleep 0.1
    done
}

# find_window CAPTION [ROLE]: the visible window captioned exactly CAPTION whose role (WM_WINDOW_ROLE) is
# ROLE, none by default. The shadow window bears the main menu window's caption and the role "shadow".
find_window() {
    local caption=$1 role=${2:-} id
    for id in $(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null); do
        if [ "$(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/^.* = "\(.*\)"$/\1/p')" = "$role" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# wait_for_window SECONDS CAPTION [ROLE]: find_window, waiting up to SECONDS for the window to show.
wait_for_window() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 20))); do
        find_window "$@" && return 0
        sleep 0.05
    done
    return 1
}

# stand_in_opener: the desktop's opener in $work/bin, recording what it is asked to open in
# $work/opened.txt, a line an argument. The caller puts $work/bin on the PATH it wants.
stand_in_opener() {
    mkdir -p "$work/bin"
    cat > "$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened.txt"
SCRIPT
    chmod +x "$work/bin/xdg-open"
}

# run_menu CAPTION ARGS...: starts the menu from $work/program and waits for its window ($window, pid $menu).
# The menu runs with $menu_path as its PATH when that is set.
run_menu() {
    local caption=$1
    shift
    (cd "$work/program" && PATH="${menu_path:-$PATH}" exec ./tavimor "$@") &
    menu=$!
    background_pids+=("$menu")
    # A healthy start shows within a second or two; a machine busy with other work (or the sanitizers) may
    # take many times that, and the wait ends as soon as the window shows.
    window=$(wait_for_window 60 "$caption") || fail "no window captioned '$caption'"
}

# close_menu: the close button ends the program with exit code 0. The button takes clicks once the
# menu's deferred start has switched it on, which a busy machine may delay: clicked again until then.
close_menu() {
    for _ in $(seq 15); do
        xdotool mousemove --window "$window" 670 18 click 1 2>/dev/null || true
        wait_for_exit "$menu" 2
        [ "$rc" = running ] || break
    done
    [ "$rc" = 0 ] || fail "the close button left the menu with '$rc'"
}

# start_server ARGS...: the notice server ($notice_server, pid $server_pid), made the menu's proxy; it logs
# the requests it reads in $work/requests.log.
start_server() {
    # The port file of the server before goes first: read before the new server has written its own, it
    # would send the menu to a port where nobody listens any more.
    rm -f "$work/requests.log" "$work/port"
    "$notice_server" "$work/requests.log" "$@" >"$work/port" &
    server_pid=$!
    background_pids+=("$server_pid")
    for _ in $(seq 50); do
        [ -s "$work/port" ] && break
        sleep 0.1
    done
    [ -s "$work/port" ] || fail "the notice server did not start"
    export http_proxy="http://127.0.0.1:$(head -n 1 "$work/port")"
}

# wait_for_request: the menu's deferred start has sent its request for the update notice.
wait_for_request() {
    for _ in $(seq 100); do
        [ -s "$work/requests.log" ] && break
        sleep 0.1
    done
    [ -s "$work/requests.log" ] || fail "the menu asked for no notice"
    [ "$(head -n 1 "$work/requests.log")" = $'GET http://www.velquor.by/upd-news/v18.txt HTTP/1.0\r' ] ||
        fail "the request began '$(head -n 1 "$work/requests.log")'"
}

# pointer_answers: the menu still paints what the pointer does: the licence button, hovered, shows its tip
# in the tip line. Fails when the tip line has not changed within six seconds (a loaded machine may take
# a moment; a blocked menu never answers).
pointer_answers() {
    local tip=(-window "$window" -crop 360x32+45+371)
    xdotool mousemove --window "$window" 360 240
    sleep 0.6
    import "${tip[@]}" "$work/before.png"
    xdotool mousemove --window "$window" 400 455
    for _ in $(seq 30); do
        sleep 0.2
        import "${tip[@]}" "$work/hovered.png"
        [ "$(compare -metric AE "$work/before.png" "$work/hovered.png" null: 2>&1)" != 0 ] && return 0
    done
    return 1
}
