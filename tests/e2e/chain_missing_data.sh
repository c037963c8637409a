#!/usr/bin/env bash
# A start from a program folder without the product data file shows the warning box; closing it with
# Return ends the program with exit code 0. The language is stored before the data file is looked for.
set -euo pipefail
tavimor=$1
source "$(dirname "$0")/common.sh"

start_display
private_settings
mkdir -p "$work/program"
cp "$tavimor" "$work/program/tavimor"

"$work/program/tavimor" &
app_pid=$!
background_pids+=("$app_pid")

window=$(timeout 20 xdotool search --sync --name '^ Предупреждение$' | head -n1) ||
    fail "no window named ' Предупреждение' appeared"
[ -n "$window" ] || fail "no window named ' Предупреждение' appeared"
xdotool windowfocus --sync "$window"
xdotool key Return

wait_for_exit "$app_pid" 5
[ "$rc" = running ] && fail "the program still runs after the box was closed"
[ "$rc" = 0 ] || fail "exit code $rc, expected 0"
[ -s "$XDG_CONFIG_HOME/tavimor/user.reg" ] || fail "the language was not stored before the refusal"
echo "PASS: warning box shown, closed with Return, exit code 0"
