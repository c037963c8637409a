#!/usr/bin/env bash
# The real menu asks the maker's site for the update notice through the proxy of the environment, as a
# user's system would have it: a newer notice not to be shown leaves its version in the settings; a newer
# notice to be shown opens the notice dialog over the menu, whose ticked box, closed with the button, keeps
# the notice away from then on, and a click on a link in it opens the link and ends the menu without
# storing the tick. With a server that never answers, the menu works on, and the close button ends it at
# once.
# Usage: update_notice.sh DIST_DIR NOTICE_SERVER SCREENSHOT_DIR
set -euo pipefail
dist=$1
notice_server=$2
shots=$3
source "$(dirname "$0")/common.sh"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"
hive="$XDG_CONFIG_HOME/tavimor/user.reg"
stand_in_opener
export PATH="$work/bin:$PATH"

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

# notice VERSION TEXT...: a notice to be shown, its text lines after the separator, in code page 1251.
notice() {
    local version=$1
    shift
    {
        printf '@\r\n%s\r\n\r\n\r\nfree line\r\n===\r\n' "$version"
        printf '%s\r\n' "$@"
    } | iconv -f UTF-8 -t CP1251 >"$work/notice.txt"
}

# notice_dialog: waits for the notice dialog ($dialog), centred over the menu and of its own size.
notice_dialog() {
    dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^ Обновление программы$' | head -n 1) ||
        fail "no notice dialog"
    sleep 0.5
    local geometry
    geometry=$(xdotool getwindowgeometry "$dialog")
    grep -q "Geometry: 588x224" <<<"$geometry" || fail "the notice dialog is not 588x224: $geometry"
    grep -q "Position: 346,288" <<<"$geometry" || fail "the notice dialog is not centred over the menu: $geometry"
}

# The same version again, now with a text: shown, since the user has not declined it.
notice 18.1.9 "Вышла новая версия программы Dravelon 18.1.9." "" \
    "В ней: новые вопросы по изменениям правил дорожного движения." \
    "Скачать: http://www.velquor.by/download/" "Вопросы: info@velquor.by"
start_server answer "$work/notice.txt"
run_menu "Dravelon. Сервисное меню"
notice_dialog
import -window root "$shots/update_ru.png"
# The box ticked, the dialog closed with its button: the menu works on, and the notice is declined.
xdotool mousemove --window "$dialog" 24 204 click 1
sleep 0.3
xdotool mousemove --window "$dialog" 313 196 click 1
for _ in $(seq 30); do
    xdotool search --onlyvisible --name '^ Обновление программы$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^ Обновление программы$' >/dev/null && fail "the close button left the dialog open"
grep -qx '"DontShowAppUpd"=dword:00000001' "$hive" || fail "the ticked box was not stored: $(cat "$hive")"
kill -0 "$menu" 2>/dev/null || fail "closing the notice dialog ended the menu"
close_menu
kill "$server_pid"

# A newer release clears the choice and is shown again, over the Belarusian menu; a click on its link
# opens the link and ends the menu, the tick in the box not stored.
notice 18.1.10 "http://www.velquor.by/download/" "Вышла новая версия программы Dravelon 18.1.10." "" \
    "Вопросы: info@velquor.by"
start_server answer "$work/notice.txt"
run_menu "Dravelon. Сэрвіснае меню" /BY
notice_dialog
grep -q '"DontShowAppUpd"' "$hive" && fail "a newer notice kept the choice of the older one"
import -window root "$shots/update_by.png"
xdotool mousemove --window "$dialog" 24 204 click 1
sleep 0.3
rm -f "$work/opened.txt"
# The link's first letters: the viewer at 96,16 with margins of 7.
xdotool mousemove --window "$dialog" 120 30 click 1
wait_for_exit "$menu" 5
[ "$rc" = 0 ] || fail "a click on the link left the menu with '$rc'"
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "http://www.velquor.by/download/" ] ||
    fail "the link opened '$(cat "$work/opened.txt" 2>/dev/null)'"
grep -q '"DontShowAppUpd"' "$hive" && fail "the tick was stored although the link ended the menu"
grep -qx '"ShowAppUpdVer"="18.1.10"' "$hive" || fail "the newer version was not stored: $(cat "$hive")"
kill "$server_pid"

# A server that takes the request and never answers.
start_server quiet
run_menu "Dravelon. Сервисное меню"
wait_for_request
pointer_answers || fail "the menu stopped answering the pointer while the request hung"
started=$(date +%s%N)
xdotool mousemove --window "$window" 670 18 click 1
wait_for_exit "$menu" 5
ended=$(date +%s%N)
[ "$rc" = 0 ] || fail "the close button left the menu with '$rc' while the request hung"
elapsed=$(((ended - started) / 1000000))
echo "ended ${elapsed} ms after the close button, with the request hanging"
# The request never ends, so a menu that waited for it would not end at all within wait_for_exit's 5 s;
# the bound leaves room for a loaded machine.
[ "$elapsed" -lt 4000 ] || fail "the menu took ${elapsed} ms to end"
echo "update notice: ok"
