#!/usr/bin/env bash
# A program folder with pieces missing, as a broken copy or an overzealous cleaner leaves it, in Russian
# and in Belarusian. Without the product data the start warns and ends. Without the map file a start
# with the shadow says nothing, one without it warns and shows the menu rectangular. Without a document
# its button warns, and without the training program the start button warns; the menu answers again
# afterwards.
source "$(dirname "$0")/journey.sh"
desktop

# close_warning TITLE SHOT: a warning titled TITLE shows (kept as SHOT); Return closes it.
close_warning() {
    wait_for_box "$1"
    sleep 0.3
    keep_shot "journey_missing_$2"
    press Return "$box"
    gone "$1" || fail "Return left the warning '$1' open"
}

# answers WHAT: the menu's buttons answer again after the warning about WHAT.
answers() {
    switched_on || fail "$1: the menu did not answer again"
}

# No product data: a warning, then the end, no menu.
mv "$work/program/Dravelon.dat" "$work/Dravelon.dat"
for language in ru by; do
    if [ "$language" = ru ]; then switch=() title=" Предупреждение"; else switch=(/BY) title=" Папярэджанне"; fi
    (cd "$work/program" && exec ./tavimor "${switch[@]}") &
    app=$!
    background_pids+=("$app")
    close_warning "$title" "data_$language"
    wait_for_exit "$app" 10
    [ "$rc" = 0 ] || fail "$language: without product data the start ended with '$rc'"
    find_window "$caption_ru" >/dev/null || find_window "$caption_by" >/dev/null && fail "a menu without product data"
done
mv "$work/Dravelon.dat" "$work/program/Dravelon.dat"

# No map file: with the shadow nothing is missed; without it a warning, then the plain rectangle.
rm "$work/program/Zider.map"
open_menu "$caption_ru"
find_window " Предупреждение" >/dev/null && fail "the map file was missed with the shadow on"
shut_menu
(cd "$work/program" && exec ./tavimor /BY /NOSHADOW) &
menu=$!
background_pids+=("$menu")
close_warning " Папярэджанне" map_by
window=$(wait_for_window 10 "$caption_by") || fail "no menu after the map file's warning"
placed
[ "$(window_size)" = "738 498" ] || fail "without its map the menu is $(window_size)"
xwininfo -shape -id "$window" | grep -q "No window shape defined" ||
    fail "without its map the menu has an outline: $(xwininfo -shape -id "$window" | grep -i extents)"
answers "no map"
shut_menu

# No documents of either language and no training program.
rm "$work/program/Readme.txt" "$work/program/License_BY.txt" "$work/program/QUELM32.EXE"
open_menu "$caption_ru"
click readme
close_warning "Предупреждение" readme_ru
answers "Readme.txt"
click start
close_warning "Предупреждение" training_ru
answers "QUELM32.EXE"
click licence
wait_for_box "Текстовый файл:  License.txt"
press Escape "$box"
gone "Текстовый файл:  License.txt" || fail "the licence stayed open"
shut_menu

open_menu "$caption_by" /BY
click licence
close_warning "Папярэджанне" licence_by
answers "License_BY.txt"
click start
close_warning "Папярэджанне" training_by
answers "QUELM32.EXE in Belarusian"
shut_menu
echo "journey missing files: ok"
