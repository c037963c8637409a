#!/usr/bin/env bash
# A screen reader's view of the real menu on a desktop whose accessibility bus runs (at-spi, with the
# screen reader switched on): the toolkit's bridge, which the menu lets start only once its window is
# mapped, registers the program, and the menu window's buttons answer a screen reader's query with their
# names.
# Usage: menu_accessibility.sh DIST_DIR
set -euo pipefail
dist=$1
source "$(dirname "$0")/common.sh"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi2-core is missing: $launcher"

start_display 1280x800
private_settings
cp -r "$dist" "$work/program"

# A session bus of the test's own with the accessibility bus launcher on it, as a desktop starts them; the
# launcher and what it starts share a process group, ended with the test.
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
[ -n "$bus_pid" ] || fail "no session bus"
background_pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS
setsid "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_group=$!
trap 'kill -- -"$launcher_group" 2>/dev/null || true; cleanup' EXIT

a11y_address() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
        sed -n 's/^ *string "\(.*\)"$/\1/p'
}
a11y=""
for _ in $(seq 100); do
    a11y=$(a11y_address) && [ -n "$a11y" ] && break
    sleep 0.1
done
[ -n "$a11y" ] || fail "the accessibility bus did not start: $(tail -n 3 "$work/launcher.log")"
# What a desktop sets when the user switches the screen reader on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null

# children BUS PATH: the accessible children of an object, one "BUS PATH" a line.
children() {
    dbus-send --bus="$a11y" --print-reply --dest="$1" "$2" org.a11y.atspi.Accessible.GetChildren 2>/dev/null |
        awk '/string "/ { gsub(/"/, "", $2); bus = $2 } /object path/ { gsub(/"/, "", $3); print bus, $3 }'
}
name() {
    dbus-send --bus="$a11y" --print-reply --dest="$1" "$2" org.freedesktop.DBus.Properties.Get \
        string:org.a11y.atspi.Accessible string:Name 2>/dev/null | sed -n 's/^ *variant *string "\(.*\)"$/\1/p'
}
# The names of the buttons of every window captioned CAPTION of every registered program.
button_names() {
    local app app_path window window_path
    children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root | while read -r app app_path; do
        children "$app" "$app_path" | while read -r window window_path; do
            [ "$(name "$window" "$window_path")" = "$1" ] || continue
            children "$window" "$window_path" | while read -r button button_path; do
                name "$button" "$button_path"
            done
        done
    done
}

run_menu "Dravelon. Сервисное меню"
# The bridge registers with the registry after the window shows; asked until it answers.
names=""
for _ in $(seq 100); do
    names=$(button_names "Dravelon. Сервисное меню")
    grep -qxF "Запуск Dravelon..." <<<"$names" && break
    sleep 0.2
done
echo "$names"
for expected in "Запуск Dravelon..." "Выход из программы..." \
    "Выбрать язык программы – русский или белорусский."; do
    grep -qxF "$expected" <<<"$names" || fail "a screen reader finds no button named \"$expected\""
done
echo "PASS: a screen reader reads the menu's buttons"
