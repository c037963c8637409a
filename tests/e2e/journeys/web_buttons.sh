#!/usr/bin/env bash
# The user follows the menu's web buttons, in Russian and in Belarusian: the maker's site, the changes to
# the rules, the responsibility page and the two groups each reach the desktop's opener (a stand-in
# here) once, with their address, and the menu stays as it was.
source "$(dirname "$0")/journey.sh"
desktop

addresses=(
    "site http://www.velquor.by"
    "changes http://www.velquor.by/pdd/last-changes/"
    "responsibility http://www.velquor.by/pdd/resp/"
    "vk https://vk.com/velquor.pdd"
    "ok https://ok.ru/velquor.pdd")

# follow_all CAPTION: each button once, checking the opener's new line and the menu still there.
follow_all() {
    local entry name address count
    for entry in "${addresses[@]}"; do
        read -r name address <<<"$entry"
        count=$(opened | wc -l)
        click "$name"
        wait_until 5 eval '[ "$(opened | wc -l)" -gt "$count" ]' || fail "$1: the button '$name' opened nothing"
        sleep 0.3
        [ "$(opened | sed -n "$((count + 1)),\$p")" = "$address" ] ||
            fail "$1: the button '$name' opened '$(opened | sed -n "$((count + 1)),\$p")'"
        find_window "$1" >/dev/null || fail "$1: the menu went away after '$name'"
    done
}

open_menu "$caption_ru"
follow_all "$caption_ru"
shut_menu
open_menu "$caption_by" /BY
follow_all "$caption_by"
shut_menu
[ "$(opened | wc -l)" = 10 ] || fail "the opener was called $(opened | wc -l) times for ten clicks"
echo "journey web buttons: ok"
