#!/usr/bin/env bash
# The user reads the program's documents, in Russian and in Belarusian: each bottom button opens its
# document of the menu's language in the viewer; everything selected and copied lands on the clipboard
# as the document's text, with either copy (Ctrl+Insert keeps the selection, Ctrl+C clears it, so a
# second Ctrl+C copies nothing); a click on an address in it hands the address to the desktop's opener
# while the viewer stays open; Esc closes the viewer and the menu answers again.
source "$(dirname "$0")/journey.sh"
desktop

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true; }
# fill_clipboard TEXT: another program's text on the clipboard.
fill_clipboard() {
    local text=$1
    printf '%s' "$text" | xclip -quiet -i -selection clipboard >/dev/null 2>&1 &
    background_pids+=("$!")
    wait_until 5 eval '[ "$(clipboard)" = "$text" ]' || fail "could not fill the clipboard"
}
# text_of FILE: the document as a copy of all of it should read (line ends aside).
text_of() { tr -d '\r' <"$1" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
trimmed() { sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

# addresses_of FILE: every address the document holds, as the opener gets it.
addresses_of() {
    grep -oE '(https?://|www\.)[^ ]*[^ .,;:)»]|[A-Za-z0-9._-]+@[A-Za-z0-9.-]+\.[a-z]+' "$1" |
        sed -e 's|^www\.|http://www.|' -e 's|^\([^:/]*@\)|mailto:\1|'
}

# first_link: the window coordinates of the first link drawn in the viewer: the top of the highest
# pixels in the links' colour, and the left end of the link on that line.
first_link() {
    local y
    import -window "$viewer" "$work/viewer.png"
    convert "$work/viewer.png" -fill black -fuzz 5% +opaque "$link_colour" -fill white -opaque "$link_colour" \
        "$work/links.png"
    y=$(convert "$work/links.png" -trim -format '%Y' info: 2>/dev/null | tr -d '+')
    [ -n "$y" ] && [ "$y" -gt 0 ] || return 0
    echo "$(convert "$work/links.png" -crop "10000x8+0+$y" -trim -format '%X' info: | tr -d '+') $y"
}

# read_document BUTTON FILE TITLE
read_document() {
    local button=$1 file=$2 title=$3 expected x y
    click "$button"
    wait_for_box "$title"
    viewer=$box

    expected=$(text_of "$work/program/$file")
    fill_clipboard "before"
    press ctrl+a "$viewer"
    press ctrl+Insert "$viewer"
    wait_until 5 eval '[ "$(clipboard | trimmed)" = "$expected" ]' ||
        fail "$file: Ctrl+Insert copied '$(clipboard | head -c 200)'"
    fill_clipboard "between"
    press ctrl+c "$viewer"
    wait_until 5 eval '[ "$(clipboard | trimmed)" = "$expected" ]' ||
        fail "$file: Ctrl+C copied '$(clipboard | head -c 200)'"
    fill_clipboard "after"
    press ctrl+c "$viewer"
    sleep 0.3
    [ "$(clipboard)" = after ] || fail "$file: Ctrl+C without a selection copied '$(clipboard | head -c 200)'"

    # An address on the first page, or further down, the wheel turned, where the first has none.
    x="" y=""
    read -r x y <<<"$(first_link)" || true
    if [ -z "$x" ]; then
        xdotool mousemove --window "$viewer" 300 250 click --repeat 60 --delay 20 5
        wait_until 5 eval 'read -r x y <<<"$(first_link)"; [ -n "$x" ]' || true
    fi
    [ -n "$x" ] || fail "$file: no address drawn as a link"
    rm -f "$work/opened.txt"
    xdotool mousemove --window "$viewer" $((x + 3)) $((y + 4)) click 1
    wait_until 5 test -s "$work/opened.txt" || fail "$file: a click on its address opened nothing"
    addresses_of "$work/program/$file" | grep -qxF "$(opened)" || fail "$file: the click opened '$(opened)'"
    find_window "$title" >/dev/null || fail "$file: a click on an address closed the viewer"
    [ "$button" = links ] && [ "$(opened)" != "$(addresses_of "$work/program/$file" | head -n 1)" ] &&
        fail "$file: the first address opened '$(opened)'"
    keep_shot "journey_document_${file%.txt}"

    press Escape "$viewer"
    gone "$title" || fail "$file: Esc left the viewer open"
    switched_on || fail "$file: the menu did not come back after the viewer"
}

link_colour="#0080C0"

open_menu "$caption_ru"
read_document links Links.txt "Текстовый файл:  Links.txt"
read_document licence License.txt "Текстовый файл:  License.txt"
read_document readme Readme.txt "Текстовый файл:  Readme.txt"
shut_menu

open_menu "$caption_by" /BY
read_document links Links_BY.txt "Тэкставы файл:  Links_BY.txt"
read_document licence License_BY.txt "Тэкставы файл:  License_BY.txt"
read_document readme Readme_BY.txt "Тэкставы файл:  Readme_BY.txt"
shut_menu
echo "journey documents: ok"
