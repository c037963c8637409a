#!/usr/bin/env bash
# The real menu under Xvfb: a 720 x 480 window centred on the screen with the caption of the stored
# language; the maker's button reaches the desktop's opener with the site's address.
# Usage: menu_window.sh DIST_DIR SCREENSHOT_DIR
set -euo pipefail
dist=$1
shots=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A free display number.
for n in $(seq 140 240); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

cp -r "$dist" "$work/program"
mkdir -p "$work/config" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_DIRS=$work/xdg
# The desktop's opener, recording what it is asked to open.
cat > "$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened.txt"
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# run_menu CAPTION ARGS...: starts the menu and waits for its window; prints the window id.
run_menu() {
  local caption=$1; shift
  (cd "$work/program" && exec ./tavimor "$@") &
  menu=$!
  pids+=($menu)
  window=$(timeout 15 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n 1) ||
    fail "no window captioned '$caption'"
}

run_menu "Dravelon. Сервисное меню"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
grep -q "Geometry: 720x480" <<<"$geometry" || fail "window is not 720x480"
grep -q "Position: 280,160" <<<"$geometry" || fail "window is not centred on 1280x800"
sleep 1.5 # the deferred start switches the buttons on and plays the car animation
import -window root "$shots/menu_ru.png"

# The maker's button (bottom left) opens the site's root address.
xdotool mousemove --window "$window" 130 455 click 1
for _ in $(seq 50); do [ -s "$work/opened.txt" ] && break; sleep 0.1; done
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "http://www.velquor.by" ] ||
  fail "opened '$(cat "$work/opened.txt" 2>/dev/null)' instead of the maker's site"

# The close button ends the program with exit code 0.
xdotool mousemove --window "$window" 670 18 click 1
for _ in $(seq 50); do kill -0 "$menu" 2>/dev/null || break; sleep 0.1; done
kill -0 "$menu" 2>/dev/null && fail "the close button did not end the menu"
wait "$menu" || fail "exit code $?"

# Started with /BY the store holds Belarusian and the caption follows it.
run_menu "Dravelon. Сэрвіснае меню" /BY
sleep 1.5
import -window root "$shots/menu_by.png"
kill "$menu"
echo "menu window: ok"
