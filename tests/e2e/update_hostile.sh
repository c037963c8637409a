#!/usr/bin/env bash
# Notice servers that misbehave, each serving a notice that would be shown if it came through whole: a body
# of 10 MB, a server that accepts and never answers, a status line that is no status line, an answer
# dripped one byte a second, a body shorter than its length, and a chunked body whose chunk after the
# notice is broken. The last two do send the whole notice before the transfer fails. The menu shows no
# notice and stores nothing of it, keeps answering the pointer, and its close button ends it at once with
# the request still running or just failed; no transfer program outlives it.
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
# The menu says why no notice came, which tells when a failed request is over.
export QT_LOGGING_RULES="tavimor.update.info=true" QT_FORCE_STDERR_LOGGING=1

for manner in flood quiet garbage drip short badchunk; do
    if [ "$manner" = quiet ]; then
        start_server quiet
    else
        start_server "$manner" "$work/notice.txt"
    fi
    log="$work/menu-$manner.log"
    run_menu "Dravelon. Сервисное меню" 2> >(tee "$log" >&2)
    wait_for_request
    if [ "$manner" = quiet ] || [ "$manner" = drip ]; then
        # The silence and the drip go on: the request is still running when the menu is closed.
        sleep 1
    else
        # The others are over within a moment: their outcome, a failure or a stored notice, is awaited.
        for _ in $(seq 300); do
            grep -q 'no notice:' "$log" && break
            grep -q '"ShowAppUpdVer"' "$hive" 2>/dev/null && break
            sleep 0.1
        done
    fi
    xdotool search --onlyvisible --name '^ Обновление программы$' >/dev/null &&
        fail "$manner: a notice dialog was shown"
    grep -q '"ShowAppUpdVer"' "$hive" && fail "$manner: the notice's version was stored: $(cat "$hive")"
    pointer_answers || fail "$manner: the menu stopped answering the pointer"
    kill -0 "$menu" 2>/dev/null || fail "$manner: the menu ended by itself"
    if [ "$manner" = quiet ] || [ "$manner" = drip ]; then
        pgrep -f "$transfer" >/dev/null || fail "$manner: no transfer program runs while the request does"
    else
        grep -q 'no notice:' "$log" || fail "$manner: the request did not end in a failure: $(cat "$log")"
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
