#!/usr/bin/env bash
# A program folder whose name is no UTF-8 (a Windows archive with Cyrillic folder names unpacked here),
# started from another folder, gets the code-page message, not a false "file not found": the product
# data file lies right there. Closing the box with Return ends the program with exit code 0.
set -euo pipefail
tavimor=$1
productdata=$2
source "$(dirname "$0")/common.sh"

start_display
private_settings
# "Программа" in code page 1251.
folder="$work/$(printf 'Dravelon \xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0')"
mkdir -p "$folder" "$work/data"
cp "$tavimor" "$folder/tavimor"
"$productdata" --version 18.1.4 --years 2019-2020 --out "$work/data"
cp "$work/data/"* "$folder/"

(cd / && exec "$folder/tavimor") &
app_pid=$!
background_pids+=("$app_pid")

window=$(timeout 20 xdotool search --sync --name '^Ошибка$' | head -n1) ||
    fail "no box captioned 'Ошибка' appeared$(xdotool search --name 'Предупреждение' >/dev/null && echo ', but the missing-file box did')"
[ -n "$window" ] || fail "no box captioned 'Ошибка' appeared"
xdotool windowfocus --sync "$window"
xdotool key Return

wait_for_exit "$app_pid" 5
[ "$rc" = running ] && fail "the program still runs after the box was closed"
[ "$rc" = 0 ] || fail "exit code $rc, expected 0"
echo "PASS: code-page message for a folder name that is no UTF-8, exit code 0"
