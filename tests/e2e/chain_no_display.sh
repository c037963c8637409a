#!/usr/bin/env bash
# Without a display the program says so on standard error and ends with exit code 1 instead of the
# toolkit's abort; with the offscreen platform, which needs no display, it starts as before.
set -euo pipefail
tavimor=$1
productdata=$2
source "$(dirname "$0")/common.sh"

private_settings
mkdir -p "$work/program"
cp "$tavimor" "$work/program/tavimor"
"$productdata" --version 18.1.4 --years 2019-2020 --out "$work/program"

# A display number with no server behind it.
n=4242
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done

expect_refusal() {
    local label=$1
    shift
    rc=0
    env "$@" "$work/program/tavimor" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" = 1 ] || fail "$label: exit code $rc, expected 1 ($(cat "$work/err"))"
    grep -q 'no display could be opened' "$work/err" || fail "$label: standard error says: $(cat "$work/err")"
}
expect_refusal "no DISPLAY" -u DISPLAY -u QT_QPA_PLATFORM
expect_refusal "no DISPLAY, X11 asked for" -u DISPLAY QT_QPA_PLATFORM=xcb
expect_refusal "no server at DISPLAY" -u QT_QPA_PLATFORM DISPLAY=":$n"

env -u DISPLAY QT_QPA_PLATFORM=offscreen "$work/program/tavimor" 2>"$work/err" &
app_pid=$!
background_pids+=("$app_pid")
wait_for_exit "$app_pid" 3
[ "$rc" = running ] || fail "offscreen: the program ended with '$rc' ($(cat "$work/err"))"
echo "PASS: no display gives exit code 1 and a message; offscreen still starts"
