# Shared by the desktop scripts, after common.sh: starts one of the desktops people run the menu under (a
# window manager with its compositing manager) on the script's display, and waits for what it has started
# rather than for fixed times. Needs $desktop_probe (tests/e2e/desktop_probe.cpp).

# The desktops, their window manager and their compositing manager ("" where the window manager composes
# itself, "none" where nothing composes).
desktop_names="xfwm4 openbox-picom kwin mutter metacity icewm"

# has_compositor: a compositing manager owns its selection now.
has_compositor() {
    [ "$("$desktop_probe" owner)" != 0 ]
}

# wait_compositor yes|no [SECONDS]: until a compositing manager runs, or until none does.
wait_compositor() {
    local want=$1 seconds=${2:-20}
    for _ in $(seq $((seconds * 10))); do
        if has_compositor; then [ "$want" = yes ] && return 0; else [ "$want" = no ] && return 0; fi
        sleep 0.1
    done
    return 1
}

# wait_window_manager [SECONDS]: until a window manager has announced itself on the root window.
wait_window_manager() {
    for _ in $(seq $((${1:-20} * 10))); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}

# start_picom: picom as Openbox users run it, drawing through XRender, with its own shadows on ("-c": the
# menu must ask it to leave them off).
start_picom() {
    picom --backend xrender -c >"$work/picom.log" 2>&1 &
    picom_pid=$!
    background_pids+=("$picom_pid")
    wait_compositor yes || fail "picom did not start: $(tail -n 3 "$work/picom.log")"
}

stop_picom() {
    kill "$picom_pid"
    wait_compositor no || fail "picom did not stop"
}

# light_desktop: a light desktop window below every other one, as a desktop's own is.
light_desktop() {
    "$desktop_probe" desktop &
    background_pids+=("$!")
    wait_for_window 10 desktop >/dev/null || fail "no desktop window"
}

# start_desktop NAME: the desktop's window manager (and compositing manager), each with a session bus of
# its own. Sets $composited to yes or no, $shadowed to whether the menu shows its shadow there, and
# $carried to whether the shadow window carries the menu inside it: GNOME's mutter and metacity put every
# window they do not manage above the ones they manage, so there the desktop manages the shadow window,
# with the menu inside.
start_desktop() {
    local name=$1
    eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
        { read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS='$address'; dbus_pid=$pid"; })"
    background_pids+=("$dbus_pid")
    composited=yes
    shadowed=yes
    carried=no
    case "$name" in
    xfwm4) xfwm4 --compositor=on >"$work/wm.log" 2>&1 & ;;
    openbox-picom) openbox >"$work/wm.log" 2>&1 & ;;
    kwin) KWIN_COMPOSE=O2 LIBGL_ALWAYS_SOFTWARE=1 kwin_x11 >"$work/wm.log" 2>&1 & ;;
    mutter) mutter --x11 --replace >"$work/wm.log" 2>&1 & carried=yes ;;
    metacity) metacity >"$work/wm.log" 2>&1 & carried=yes ;;
    icewm) icewm >"$work/wm.log" 2>&1 & composited=no shadowed=no ;;
    *) fail "no desktop named $name" ;;
    esac
    background_pids+=("$!")
    wait_window_manager || fail "$name did not start: $(tail -n 5 "$work/wm.log")"
    [ "$name" = openbox-picom ] && start_picom
    # KWin takes its keyboard shortcuts (Alt+F4 among them) through a service it starts beside itself.
    if [ "$name" = kwin ]; then
        for _ in $(seq 200); do
            dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
                string:org.kde.kglobalaccel 2>/dev/null | grep -q 'boolean true' && break
            sleep 0.1
        done
    fi
    if [ "$composited" = yes ]; then
        wait_compositor yes || fail "$name does not compose: $(tail -n 5 "$work/wm.log")"
    fi
    # The window manager manages what exists; give it the moment it takes to settle on an idle display.
    sleep 0.5
}
