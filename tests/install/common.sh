# Shared by the installation tests: the scratch folders and the X server of the end-to-end scripts, and
# starting an installed menu the way the desktop starts it from its menu entry.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/common.sh"

app_id=by.velquor.Tavimor

# tree_state ROOT: every path below ROOT with its kind, size, time and mode; the package database left out.
tree_state() {
    find "$1" -path "$1/var" -prune -o -printf '%P %y %s %T@ %m\n' | sort
}

# start_from_menu_entry ROOT PREFIX: runs the Exec line of ROOT's installed menu entry as the desktop
# would, its program looked up in the installed bin folder (the PATH of a real system), from a folder that
# is not the program's. Sets $menu and $window; fails when the menu window does not show.
start_from_menu_entry() {
    local root=$1 prefix=$2 entry line program
    entry="$root$prefix/share/applications/$app_id.desktop"
    line=$(sed -n 's/^Exec=//p' "$entry" | head -n1)
    [ -n "$line" ] || fail "no Exec line in $entry"
    # The desktop replaces field codes with the files or addresses it hands over; none are handed here.
    line=$(sed 's/ %[fFuUick]//g' <<<"$line")
    read -ra words <<<"$line"
    program=${words[0]}
    if [[ $program == /* ]]; then
        program="$root$program"
    else
        program="$root$prefix/bin/$program"
    fi
    [ -x "$program" ] || fail "the menu entry's program $program is missing"
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && exec "$program" "${words[@]:1}") &
    menu=$!
    background_pids+=("$menu")
    window=$(wait_for_window 15 "Dravelon. Сервисное меню") || fail "the installed menu showed no window"
}
