#!/usr/bin/env bash
# Notice servers that misbehave, each serving a notice that would be shown if it came through whole: a body
# of 10 MB, a server that accepts and never answers, a status line that is no status line, and an answer
# dripped one byte a second. The menu shows no notice and stores nothing of it, keeps answering the
# pointer, and its close button ends it at once with the request still running or just failed; no transfer
# program outlives it.
# Usage: update_hostile.sh DIST_DIR NOTICE_SERVER
set -euo pipefail
dist=$1
notice_server=$2
source "$(dirname "$0")/common.sh"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"
# The menu's transfer program, as the process list shows it.
transfer="^$(realpath "$work/program")/tavimor-http "
hive="$XDG_CONFIG_HOME/tavimor/user.reg"
printf '@\r\n18.1.9\r\n\r\n\r\nfree line\r\n===\r\nA new version of Dravelon.\r\n' >"$work/notice.txt"

for manner in flood quiet garbage drip; do
    if [ "$manner" = quiet ]; then
        start_server quiet
    else
        start_server "$manner" "$work/notice.txt"
    fi
    run_menu "Dravelon. Сервисное меню"
    wait_for_request
    # The flood and the garbage are over within a moment; the silence and the drip go on.
    sleep 1
    pointer_answers || fail "$manner: the menu stopped answering the pointer"
    xdotool search --onlyvisible --name '^ Обновление программы$' >/dev/null &&
        fail "$manner: a notice dialog was shown"
    grep -q '"ShowAppUpdVer"' "$hive" && fail "$manner: the notice's version was stored: $(cat "$hive")"
    kill -0 "$menu" 2>/dev/null || fail "$manner: the menu ended by itself"
    if [ "$manner" = quiet ] || [ "$manner" = drip ]; then
        pgrep -f "$transfer" >/dev/null || fail "$manner: no transfer program runs while the request does"
    fi

    started=$(date +%s%N)
    xdotool mousemove --window "$window" 670 18 click 1
    wait_for_exit "$menu" 5
    ended=$(date +%s%N)
    [ "$rc" = 0 ] || fail "$manner: the close button left the menu with '$rc'"
    elapsed=$(((ended - started) / 1000000))
    echo "$manner: ended ${elapsed} ms after the close button"
    # Waiting for the request would take 30 s and more; the bound leaves room for a loaded machine.
    [ "$elapsed" -lt 2000 ] || fail "$manner: the menu took ${elapsed} ms to end"
    # The transfer program ends with the menu, however far its request has got.
    for _ in $(seq 20); do
        pgrep -f "$transfer" >/dev/null || break
        sleep 0.1
    done
    pgrep -f "$transfer" >/dev/null && fail "$manner: a transfer program outlived the menu: $(pgrep -af "$transfer")"
    kill "$server_pid"
done
echo "update hostile: ok"
