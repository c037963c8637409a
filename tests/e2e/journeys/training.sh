#!/usr/bin/env bash
# The user starts the training program from the menu: the stand-in training program opens in the
# program folder with the menu's language and category on its command line; meanwhile the menu asks the
# user to wait, plays its starting animation and lets no button light; once the training program is
# closed the menu comes back. Russian with category AB first, then Belarusian with BC chosen on the menu,
# then the next start, which keeps BC and runs in Russian again.
source "$(dirname "$0")/journey.sh"
desktop
[ -x "$work/program/QUELM32.EXE" ] || fail "the program folder holds no stand-in training program"
controls[animation]="585 217 62 20"

# train LABEL EXPECTED_ARGUMENTS: the start button, the training program's run, and the menu's return.
train() {
    local label=$1 expected=$2 child arguments
    # The looks to come back to are taken once the menu has followed the pointer onto the background:
    # just after a click on a tab, a busy menu may still be telling the tab's tip.
    switched_on || fail "the menu's buttons are off before the start"
    look tip default_tip
    look site site_normal
    click start
    wait_for_box Dravelon
    child=$(pgrep -P "$menu" | head -n 1) || fail "the training program is no child of the menu"
    arguments=$(tr '\0' ' ' <"/proc/$child/cmdline" | cut -d' ' -f2- | sed 's/ *$//')
    [ "$arguments" = "$expected" ] || fail "the training program got '$arguments' instead of '$expected'"
    [ "$(readlink "/proc/$child/cwd")" = "$work/program" ] ||
        fail "the training program runs in $(readlink "/proc/$child/cwd")"
    keep_shot "journey_training_$label"

    # While it runs: the waiting tip, the animation going on, the buttons dark under the pointer.
    point cars
    changes_from tip default_tip || fail "the menu does not ask the user to wait"
    look animation frame1
    changes_from animation frame1 2 || fail "the starting animation does not play"
    point site
    sleep 0.5
    look site now
    same now site_normal || fail "a button lit while the training program ran"

    # Closed with its default button: the menu comes back.
    press Return "$box"
    wait_until 10 eval '! kill -0 "$child" 2>/dev/null' || fail "the training program did not end"
    point cars
    becomes tip default_tip || fail "the default tip did not come back"
    switched_on || fail "the menu's buttons did not come back"
}

open_menu "$caption_ru"
train ru_ab ""
# Belarusian and category BC chosen on the menu.
click language
wait_for_window 10 "$caption_by" >/dev/null || fail "the switch did not make the menu Belarusian"
click tab_bc
train by_bc "/BY /BC"
shut_menu

# The next start keeps the category; without "/BY" it runs in Russian.
open_menu "$caption_ru"
train ru_bc "/BC"
shut_menu
echo "journey training program: ok"
