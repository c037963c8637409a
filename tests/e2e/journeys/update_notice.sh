#!/usr/bin/env bash
# The maker publishes a newer release, served through the proxy of the user's environment. The first
# start shows the notice over the menu; closed without ticking its box, the notice comes again on the
# next start (Belarusian this time); closed with the box ticked, it is not shown on the start after,
# while the menu still asks and works as before.
source "$(dirname "$0")/journey.sh"
desktop
notice_title=" Обновление программы"

# A newer release than the installed 18.1.4, its text in code page 1251.
{
    printf '@\r\n18.1.9\r\n\r\n\r\nfree line\r\n===\r\n'
    printf '%s\r\n' "Вышла новая версия программы Dravelon 18.1.9." "" "Скачать: http://www.velquor.by/download/"
} | iconv -f UTF-8 -t CP1251 >"$work/notice.txt"
"$notice_server" "$work/requests.log" answer "$work/notice.txt" >"$work/port" &
background_pids+=("$!")
wait_until 5 test -s "$work/port" || fail "the notice server did not start"
export http_proxy="http://127.0.0.1:$(head -n 1 "$work/port")"

requests() { grep -c '^GET ' "$work/requests.log" 2>/dev/null || true; }

# notice_start CAPTION ARGS...: a start that shows the notice ($dialog).
notice_start() {
    run_menu "$@"
    placed
    wait_for_box "$notice_title"
    dialog=$box
    sleep 0.3
}

# close_notice TICK: the dialog's button, the box ticked first when TICK is "tick".
close_notice() {
    if [ "$1" = tick ]; then
        xdotool mousemove --window "$dialog" 24 204 click 1
        sleep 0.3
    fi
    xdotool mousemove --window "$dialog" 313 196 click 1
    gone "$notice_title" || fail "the notice stayed open"
}

notice_start "$caption_ru"
[ "$(requests)" = 1 ] || fail "the menu asked $(requests) times"
grep -q '^GET http://www.velquor.by/upd-news/v18.txt HTTP/1.0' "$work/requests.log" ||
    fail "the menu asked: $(head -n 1 "$work/requests.log")"
keep_shot journey_update_ru
close_notice plain
grep -q '"DontShowAppUpd"=dword:00000001' "$hive" && fail "the box was stored ticked"
shut_menu

# Not declined: shown again, now over the Belarusian menu; this time the box is ticked.
notice_start "$caption_by" /BY
keep_shot journey_update_by
close_notice tick
wait_until 5 grep -q '"DontShowAppUpd"=dword:00000001' "$hive" || fail "the ticked box was not stored"
kill -0 "$menu" 2>/dev/null || fail "closing the notice ended the menu"
shut_menu

# Declined: the menu asks once more, gets the same notice, and shows nothing; it works as before.
open_menu "$caption_ru"
wait_until 10 eval '[ "$(requests)" = 3 ]' || fail "the third start asked $(requests) times in all"
sleep 2 # the answer is in; a notice to be shown would be up by now
find_window "$notice_title" >/dev/null && fail "the declined notice was shown again"
shut_menu
echo "journey update notice: ok"
