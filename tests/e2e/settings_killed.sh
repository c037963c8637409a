#!/usr/bin/env bash
# The menu killed (SIGKILL) at random moments while the language switch and the category tabs are clicked
# in a loop, each click a write of the settings: after every kill the hive parses with the store's own
# reader, holds a language and a category the menu writes and the values it did not touch, and at most
# the one temporary file of the write cut short; the next start works and, having stored its language
# under the store's lock (a start without a language switch stores Russian), leaves no temporary file.
# Every other kill comes at a random moment; the others the moment a write begins (its temporary file
# appears), so that many kills cut a write short.
# Usage: settings_killed.sh DIST_DIR SETTINGS_PROBE KILL_ON_WRITE [KILLS]
set -euo pipefail
dist=$1
probe=$2
kill_on_write=$3
kills=${4:-100}
source "$(dirname "$0")/common.sh"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"
folder="$XDG_CONFIG_HOME/tavimor"
"$probe" seed || fail "could not seed the settings"

temporaries() { find "$folder" -maxdepth 1 -name '.user.reg.*' | wc -l; }

# clicker: the language switch, the AB tab, the switch, the BC tab, over and over, until the window is gone.
clicker() {
    while xdotool mousemove --window "$window" 108 345 click 1 mousemove --window "$window" 120 110 click 1 \
        mousemove --window "$window" 108 345 click 1 mousemove --window "$window" 300 110 click 1 2>/dev/null; do
        :
    done
}

started=$(date +%s)
cut_short=0
declare -A seen=()
for kill in $(seq "$kills"); do
    stored=$("$probe" read) || fail "kill $((kill - 1)): the hive does not read back"
    seen[${stored/ /:}]=1
    run_menu "Dravelon. Сервисное меню"
    [ "$(temporaries)" = 0 ] || fail "kill $kill: the start left $(temporaries) temporary files"
    if [ $((kill % 2)) = 0 ]; then
        # Killed the moment its first, second or third write begins.
        rm -f "$work/watching"
        "$kill_on_write" "$folder" user.reg "$menu" $((1 + RANDOM % 3)) >"$work/watching" &
        killer_pid=$!
        for _ in $(seq 100); do
            [ -s "$work/watching" ] && break
            sleep 0.02
        done
        [ -s "$work/watching" ] || fail "kill $kill: the folder is not watched"
        clicker &
        clicker_pid=$!
        wait "$killer_pid" 2>/dev/null || fail "kill $kill: the clicks wrote no settings"
    else
        clicker &
        clicker_pid=$!
        # The buttons come on 300 ms after the window shows; the kill falls anywhere in the 0.6 s after.
        sleep "0.$((300 + RANDOM % 600))"
        kill -KILL "$menu"
    fi
    wait "$menu" 2>/dev/null || true
    kill "$clicker_pid" 2>/dev/null || true
    wait "$clicker_pid" 2>/dev/null || true
    left=$(temporaries)
    [ "$left" -le 1 ] || fail "kill $kill: $left temporary files left"
    cut_short=$((cut_short + left))
done
stored=$("$probe" read) || fail "the last kill: the hive does not read back"
seen[${stored/ /:}]=1
[ -z "$(find "$folder" -name 'user.reg.bad-*')" ] || fail "a hive was taken for damaged"
# The clicks did land: both languages and both categories were stored at some kill.
for value in '^0:' '^1:' ':1$' ':2$'; do
    printf '%s\n' "${!seen[@]}" | grep -q -- "$value" ||
        fail "'$value' matches no stored language:category (${!seen[*]}): the clicks missed"
done

# The next start works and clears what the last kill left.
run_menu "Dravelon. Сервисное меню"
[ "$(temporaries)" = 0 ] || fail "the last start left $(temporaries) temporary files"
# Once the buttons are on.
sleep 1
close_menu
echo "$kills kills in $(($(date +%s) - started)) s, $cut_short cut a write short;" \
    "language:category seen: ${!seen[*]}"
echo "settings killed: ok"
