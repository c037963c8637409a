#!/usr/bin/env bash
# The category chosen on the tabs is remembered: the next start, without a category switch, hands it to
# the training program. Usage: menu_category.sh DIST_DIR
set -euo pipefail
dist=$1
source "$(dirname "$0")/common.sh"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"
# The training program records the command line it was given.
cat > "$work/program/QUELM32.EXE" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" > "$work/arguments.txt"
SCRIPT
chmod +x "$work/program/QUELM32.EXE"

# start_menu: the menu, once its deferred start has switched the buttons on.
start_menu() {
    run_menu "Dravelon. Сервисное меню"
    sleep 2
}

# start_training EXPECTED: the start button hands the training program EXPECTED (one argument a line).
start_training() {
    rm -f "$work/arguments.txt"
    # A click that comes while the buttons are still off (a slow machine) does nothing: click again.
    for _ in $(seq 5); do
        xdotool mousemove --window "$window" 560 228 click 1
        for _ in $(seq 20); do
            [ -e "$work/arguments.txt" ] && break 2
            sleep 0.1
        done
    done
    [ -e "$work/arguments.txt" ] || fail "the training program was not started"
    [ "$(cat "$work/arguments.txt")" = "$1" ] ||
        fail "the training program got '$(cat "$work/arguments.txt")' instead of '$1'"
}

start_menu
start_training ""
# The BC tab, then the car animation.
xdotool mousemove --window "$window" 300 105 click 1
sleep 1
start_training "/BC"
close_menu

start_menu
start_training "/BC"
close_menu
echo "menu category: ok"
