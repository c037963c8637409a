#!/usr/bin/env bash
# Runs the shadow benchmark's report on two desktops, each on a display of its own, with a compositing
# manager so that the shadow is what a desktop shows: the bare server with xcompmgr and no window manager,
# then Xfce's window manager composing itself (xfwm4), which frames the menu and has the shadow stacked
# below that frame. Then composes the layered picture against a plain loop.
# Usage: run_shadow_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
runs=${2:-15}
bench=$build/bench/shadow_bench
work=$(mktemp -d)
# The programs of the desktop running now, the display server first.
pids=()
dbus_pid=

# stop_desktop: ends the desktop's programs, the display server last.
stop_desktop() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pids=()
  # The session bus forks away from this shell: it is ended, not waited for.
  if [ -n "$dbus_pid" ]; then
    kill "$dbus_pid" 2>/dev/null || true
    dbus_pid=
    unset DBUS_SESSION_BUS_ADDRESS
  fi
}
trap 'stop_desktop; rm -rf "$work"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$work"
fi

fail() {
  echo "run_shadow_bench.sh: $*" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: until COMMAND succeeds, at most SECONDS.
wait_until() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

has_display_number() {
  grep -q '^[0-9]' "$1" 2>/dev/null
}

# has_compositor: a compositing manager owns its selection on DISPLAY now.
has_compositor() {
  local owner
  owner=$("$bench" compositor) && [ -n "$owner" ] && [ "$owner" != 0 ]
}

has_window_manager() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_display NAME: an X server of its own for one desktop, set as DISPLAY. A desktop's display server
# does not reset between clients.
start_display() {
  local file=$work/display-$1
  Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  pids+=("$!")
  wait_until 10 has_display_number "$file" || fail "Xvfb did not start for $1"
  DISPLAY=":$(head -n1 "$file")"
  export DISPLAY
}

# start_bus NAME: a session bus of its own for the desktop, as every desktop has one (without it the
# toolkit would launch one for every start), with settings of the desktop's own rather than the user's.
start_bus() {
  mkdir -p "$work/$1-config"
  eval "$(XDG_CONFIG_HOME=$work/$1-config dbus-daemon --session --fork --print-address=1 --print-pid=1 |
    { read -r a; read -r p; echo "export DBUS_SESSION_BUS_ADDRESS='$a'; dbus_pid=$p"; })"
  [ -n "$dbus_pid" ] || fail "no session bus for $1"
}

# The bare server: a compositing manager alone, no window manager framing or stacking anything.
start_display bare-server
start_bus bare-server
xcompmgr >"$work/xcompmgr.log" 2>&1 &
pids+=("$!")
wait_until 10 has_compositor || fail "xcompmgr does not compose: $(tail -n 3 "$work/xcompmgr.log")"
QT_QPA_PLATFORM=xcb "$bench" report "$runs" "bare server"
stop_desktop

# Xfce's window manager with its own compositor, on its session bus and with settings of its own rather
# than the user's.
echo
start_display xfwm4
start_bus xfwm4
XDG_CONFIG_HOME=$work/xfwm4-config xfwm4 --compositor=on >"$work/xfwm4.log" 2>&1 &
pids+=("$!")
wait_until 20 has_window_manager || fail "xfwm4 did not start: $(tail -n 5 "$work/xfwm4.log")"
wait_until 20 has_compositor || fail "xfwm4 does not compose: $(tail -n 5 "$work/xfwm4.log")"
QT_QPA_PLATFORM=xcb "$bench" report "$runs" xfwm4
stop_desktop

echo
"$build/bench/alpha_bench"
