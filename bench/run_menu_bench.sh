#!/usr/bin/env bash
# The menu's start against a bare window, as a desktop sees it: a display server of its own that never
# resets between clients (as a desktop's never does), a session bus of its own (a desktop always has one;
# without it the toolkit would launch one for every start), private settings and runtime folders, the
# real program from the ready program folder with its random start-up pause skipped.
# Usage: run_menu_bench.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
rounds=${2:-15}
menu=$build/dist/tavimor
bare=$build/bench/tavimor-bench-bare
driver=$build/bench/tavimor_menu_bench
for program in "$menu" "$bare" "$driver"; do
  [ -x "$program" ] || { echo "menu benchmark FAILED: $program is missing; build first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=""
bus=""
cleanup() {
  if [ -n "$bus" ]; then kill "$bus" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display by itself and writes its number to the descriptor it is given.
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.05; done
grep -q '^[0-9]' "$work/display" || { echo "menu benchmark FAILED: Xvfb did not start" >&2; exit 1; }

mkdir -p "$work/config" "$work/xdg" "$work/runtime"
chmod 700 "$work/runtime"
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/xdg" XDG_RUNTIME_DIR="$work/runtime"
# The bus forks away from this shell: it is ended by its process number, not waited for.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
[ -n "$bus" ] || { echo "menu benchmark FAILED: no session bus" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS
# Read by the menu only: its start-up pause of 50 to 249 ms is skipped, nothing else changes.
export TAVIMOR_BENCH_NO_PAUSE=1
"$driver" "$menu" "$bare" "$rounds"
