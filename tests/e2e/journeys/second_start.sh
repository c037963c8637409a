#!/usr/bin/env bash
# The user starts the program again while the menu is open, once over the Russian menu and once over the
# Belarusian one, with switches that would change the language and category: the second start ends at
# once, shows nothing, stores nothing, and the open menu goes on unchanged. Once the menu is closed, a
# start works again.
source "$(dirname "$0")/journey.sh"
desktop

# second_start CAPTION ARGS...: another start while the menu captioned CAPTION is open.
second_start() {
    local caption=$1 before
    shift
    before=$(md5sum <"$hive")
    (cd "$work/program" && exec ./tavimor "$@") &
    local second=$!
    background_pids+=("$second")
    wait_for_exit "$second" 10
    [ "$rc" = 0 ] || fail "the second start ended with '$rc'"
    [ "$(md5sum <"$hive")" = "$before" ] || fail "the second start changed the settings: $(cat "$hive")"
    # The menu and its shadow, nothing more.
    [ "$(xdotool search --onlyvisible --name '^Dravelon' | wc -l)" = 2 ] ||
        fail "windows after the second start: $(xdotool search --onlyvisible --name '^Dravelon' | wc -l)"
    find_window "$caption" >/dev/null || fail "the open menu changed its caption"
    switched_on || fail "the open menu stopped answering"
}

open_menu "$caption_ru"
second_start "$caption_ru" /BY /BC
second_start "$caption_ru"
shut_menu

open_menu "$caption_by" /BY
second_start "$caption_by" /RU /B
shut_menu

open_menu "$caption_ru"
shut_menu
echo "journey second start: ok"
