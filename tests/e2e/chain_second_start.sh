#!/usr/bin/env bash
# While another instance holds the instance lock, a start ends at once with exit code 0, shows nothing
# and writes nothing, even with switches that would otherwise be stored.
set -euo pipefail
tavimor=$1
productdata=$2
source "$(dirname "$0")/common.sh"

start_display
private_settings
mkdir -p "$work/program"
cp "$tavimor" "$work/program/tavimor"
"$productdata" --version 18.1.4 --years 2019-2020 --out "$work/program"

# The running instance, as far as the lock is concerned. It waits for the lock rather than trying once:
# the probe below holds it for a moment, and a single try that meets the probe would give up for good.
lock="$XDG_RUNTIME_DIR/VavuRav_IRE.lock"
( exec 9>"$lock" && flock 9 && exec sleep 60 ) &
background_pids+=("$!")
for _ in $(seq 50); do
    flock -n "$lock" true 2>/dev/null || break
    sleep 0.1
done
flock -n "$lock" true 2>/dev/null && fail "could not hold the instance lock"

"$work/program/tavimor" /BY /BC &
app_pid=$!
background_pids+=("$app_pid")
wait_for_exit "$app_pid" 5
[ "$rc" = running ] && fail "the second start did not end"
[ "$rc" = 0 ] || fail "exit code $rc, expected 0"
[ -e "$XDG_CONFIG_HOME/tavimor/user.reg" ] && fail "the second start wrote the settings"
echo "PASS: second start ended with exit code 0 and wrote nothing"
