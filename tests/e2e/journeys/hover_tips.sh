#!/usr/bin/env bash
# The pointer over the menu, in Russian and in Belarusian: every button lights while the pointer rests
# on it and says in the tip line what it does, and turns back when the pointer leaves; both ways out of
# the program say the same; the chosen category's tab does not light but tells its tip, the other tab
# lights; the pointer leaving the window brings the default tip back; the close button held down shows
# its pressed look, and released off the button it leaves the menu open.
source "$(dirname "$0")/journey.sh"
desktop

buttons=(site licence readme links changes responsibility exit close start vk ok language)

# hover_all LANGUAGE: each button lit and its tip shown, then back to its normal look.
hover_all() {
    local language=$1 name
    point cars
    look tip "default_$language"
    for name in "${buttons[@]}"; do look "$name" "normal_$name"; done
    for name in "${buttons[@]}"; do
        point "$name"
        changes_from "$name" "normal_$name" || fail "$language: the button '$name' did not light"
        changes_from tip "default_$language" || fail "$language: the button '$name' showed no tip"
        cp "$work/now.png" "$work/tip_${language}_$name.png"
        [ "$name" = licence ] && keep_shot "journey_hover_licence_$language"
        point cars
        becomes "$name" "normal_$name" || fail "$language: the button '$name' stayed lit"
        becomes tip "default_$language" || fail "$language: the background did not bring the default tip back"
    done
    # Two ways out of the program, one tip; the documents each their own.
    same "tip_${language}_exit" "tip_${language}_close" || fail "$language: the exit buttons tell different tips"
    differ "tip_${language}_licence" "tip_${language}_readme" || fail "$language: the licence tells the description's tip"
    differ "tip_${language}_vk" "tip_${language}_ok" || fail "$language: both groups tell the same tip"

    # Category AB is chosen: its tab keeps its look under the pointer but tells its tip; the BC tab lights.
    point cars
    look tab_ab tab_ab_normal
    look tab_bc tab_bc_normal
    point tab_ab
    changes_from tip "default_$language" || fail "$language: the AB tab showed no tip"
    look tab_ab now
    same now tab_ab_normal || fail "$language: the chosen AB tab lit up"
    point tab_bc
    changes_from tab_bc tab_bc_normal || fail "$language: the BC tab did not light"
    look tip "tip_${language}_bc"

    # From a button straight out of the window: the button turns back at once, the default tip follows.
    point licence
    changes_from licence normal_licence || fail "$language: the licence button did not light"
    xdotool mousemove 5 5
    becomes licence normal_licence 2 || fail "$language: the licence button stayed lit outside the window"
    becomes tip "default_$language" 2 || fail "$language: the default tip did not come back outside the window"

    # The close button held: pressed look; dragged off and released there, the menu stays.
    point cars
    look close close_normal
    point close
    changes_from close close_normal || fail "$language: the close button did not light"
    look close close_lit
    xdotool mousedown 1
    changes_from close close_lit || fail "$language: the close button shows no pressed look"
    point cars
    xdotool mouseup 1
    becomes close close_normal || fail "$language: the close button did not turn back after the release off it"
    kill -0 "$menu" 2>/dev/null || fail "$language: a release off the close button ended the menu"
}

open_menu "$caption_ru"
hover_all ru
shut_menu

open_menu "$caption_by" /BY
hover_all by
shut_menu

# The tips speak the menu's language, but for the start button's, which reads alike in both.
for name in licence readme links site changes responsibility exit vk ok language; do
    differ "tip_ru_$name" "tip_by_$name" || fail "the tip of '$name' is the same in both languages"
done
differ tip_ru_bc tip_by_bc || fail "the BC tab's tip is the same in both languages"
same tip_ru_start tip_by_start || fail "the start button's tip differs between the languages"
echo "journey hover looks and tips: ok"
