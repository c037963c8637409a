#!/usr/bin/env bash
# The real menu asks the maker's site for the update notice through the proxy of the environment, as a
# user's system would have it: a newer notice not to be shown leaves its version in the settings. With a
# server that never answers, the menu works on, and the close button ends it at once.
# Usage: update_notice.sh DIST_DIR NOTICE_SERVER
set -euo pipefail
dist=$1
notice_server=$2
source "$(dirname "$0")/common.sh"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"
hive="$XDG_CONFIG_HOME/tavimor/user.reg"

# start_server ARGS...: the notice server, made the menu's proxy.
start_server() {
    rm -f "$work/requests.log"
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

# wait_for_request: the menu's deferred start has sent its request.
wait_for_request() {
    for _ in $(seq 100); do
        [ -s "$work/requests.log" ] && break
        sleep 0.1
    done
    [ -s "$work/requests.log" ] || fail "the menu asked for no notice"
    [ "$(head -n 1 "$work/requests.log")" = $'GET http://www.velquor.by/upd-news/v18.txt HTTP/1.0\r' ] ||
        fail "the request began '$(head -n 1 "$work/requests.log")'"
}

# A newer release (the installed one is 18.1.4), not to be shown.
printf '@\r\n18.1.9\r\nNO_SHOW=1\r\n\r\nfree line\r\n===\r\nnot shown\r\n' >"$work/notice.txt"
start_server answer "$work/notice.txt"
run_menu "Dravelon. Сервисное меню"
wait_for_request
for _ in $(seq 50); do
    grep -q '^"ShowAppUpdVer"=' "$hive" 2>/dev/null && break
    sleep 0.1
done
grep -qx '"ShowAppUpdVer"="18.1.9"' "$hive" || fail "the notice's version was not stored: $(cat "$hive")"
close_menu
kill "$server_pid"

# A server that takes the request and never answers.
start_server quiet
run_menu "Dravelon. Сервисное меню"
wait_for_request
# The menu still answers the pointer: the licence button shows its tip.
tip_line() { import -window "$window" -crop 360x32+45+371 "$work/$1.png"; }
xdotool mousemove --window "$window" 360 240
sleep 0.6
tip_line before
xdotool mousemove --window "$window" 400 455
sleep 0.6
tip_line hovered
[ "$(compare -metric AE "$work/before.png" "$work/hovered.png" null: 2>&1)" != 0 ] ||
    fail "the menu stopped answering the pointer while the request hung"
started=$(date +%s%N)
xdotool mousemove --window "$window" 670 18 click 1
wait_for_exit "$menu" 5
ended=$(date +%s%N)
[ "$rc" = 0 ] || fail "the close button left the menu with '$rc' while the request hung"
elapsed=$(((ended - started) / 1000000))
echo "ended ${elapsed} ms after the close button, with the request hanging"
[ "$elapsed" -lt 2000 ] || fail "the menu took ${elapsed} ms to end"
echo "update notice: ok"
