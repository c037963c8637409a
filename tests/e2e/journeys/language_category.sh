#!/usr/bin/env bash
# The user picks the language on the switch and the category on the tabs. The language turns the whole
# menu Belarusian and back, caption and pictures, and so does the category tab with the cars beneath it;
# both land in the settings. The next start keeps the category; the language it takes from its command
# line, Russian without "/BY" (a start always stores the language it runs in), Belarusian with it.
source "$(dirname "$0")/journey.sh"
desktop

# stored: the language and category lines of the settings as "LANGUAGE CATEGORY".
stored() {
    echo "$(sed -n 's/^"InterfaceLanguage"=dword:0*\([0-9]\)\r\?$/\1/p' "$hive") $(sed -n 's/^"ExamCategory"=dword:0*\([0-9]\)\r\?$/\1/p' "$hive")"
}
stored_is() { [ "$(stored)" = "$1" ]; }

# A first start: Russian, category AB.
open_menu "$caption_ru"
stored_is "0 " || stored_is "0 1" || fail "a first start stored '$(stored)'"
point cars
look licence licence_ru
look tabs tabs_ru_ab
look language switch_ru

# Belarusian on the switch: the caption, the buttons and the switch follow at once, and it is stored.
click language
wait_for_window 10 "$caption_by" >/dev/null || fail "the switch did not make the menu Belarusian"
wait_for_window 10 "$caption_by" shadow >/dev/null || fail "the shadow window kept the Russian caption"
point cars
changes_from licence licence_ru || fail "the licence button stayed Russian"
changes_from language switch_ru || fail "the language switch did not turn"
look tabs tabs_by_ab
wait_until 5 eval 'stored_is "1 " || stored_is "1 1"' || fail "the switch stored '$(stored)'"

# Category BC on its tab: the tabs turn, the cars drive, and it is stored.
click tab_bc
point cars
changes_from tabs tabs_by_ab || fail "the BC tab did not become the chosen one"
look tabs tabs_by_bc
wait_until 5 stored_is "1 2" || fail "the BC tab stored '$(stored)'"
keep_shot journey_category_bc_by

# And back to Russian: the tabs keep category BC in Russian words.
click language
wait_for_window 10 "$caption_ru" >/dev/null || fail "the switch did not bring Russian back"
point cars
changes_from tabs tabs_by_bc || fail "the tabs stayed Belarusian"
becomes licence licence_ru || fail "the licence button did not turn Russian again"
look tabs tabs_ru_bc
differ tabs_ru_bc tabs_ru_ab || fail "the Russian tabs do not show category BC"
wait_until 5 stored_is "0 2" || fail "the switch back stored '$(stored)'"
click language
wait_for_window 10 "$caption_by" >/dev/null || fail "the switch did not turn Belarusian again"
wait_until 5 stored_is "1 2" || fail "the second switch stored '$(stored)'"
shut_menu

# The next start without a switch: Russian again, category BC kept.
open_menu "$caption_ru"
stored_is "0 2" || fail "a start without switches stored '$(stored)'"
point cars
becomes tabs tabs_ru_bc || fail "the next start did not keep category BC"
# Back to AB: the tabs look as at the first start.
click tab_ab
point cars
becomes tabs tabs_ru_ab || fail "the AB tab did not come back"
wait_until 5 stored_is "0 1" || fail "the AB tab stored '$(stored)'"
click tab_bc
wait_until 5 stored_is "0 2" || fail "the BC tab stored '$(stored)' the second time"
shut_menu

# With "/BY": Belarusian, the category still BC.
open_menu "$caption_by" /BY
point cars
becomes tabs tabs_by_bc || fail "a start with /BY did not show category BC in Belarusian"
becomes licence licence_ru 1 && fail "a start with /BY shows the Russian licence button"
stored_is "1 2" || fail "a start with /BY stored '$(stored)'"
shut_menu
echo "journey language and category: ok"
