#!/usr/bin/env bash
# Installs what is missing, builds, and starts the menu from build/dist/. Without a display it runs the
# menu under Xvfb, saves a screenshot to build/screenshot.png after a few seconds and ends it.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/dev/deps.sh"
"$top/tools/dev/build.sh"
cd "$top/build/dist"
if [ -n "${DISPLAY:-}" ]; then
  exec ./tavimor "$@"
fi

display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY="$display" xcompmgr >/dev/null 2>&1 &
comp=$!
trap 'kill $comp $xvfb 2>/dev/null || true' EXIT
DISPLAY="$display" ./tavimor "$@" &
menu=$!
sleep 4
DISPLAY="$display" import -window root "$top/build/screenshot.png"
kill $menu 2>/dev/null || true
wait $menu 2>/dev/null || true
echo "No display: the menu ran under Xvfb; its screenshot is build/screenshot.png"
