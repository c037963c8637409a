#!/usr/bin/env bash
# Every way the menu ends, over and over: asked to end by a signal as soon as it shows, closed as soon as
# its buttons come on, closed while the cars drive, asked to end by a signal while the training program
# runs (when it ends with the training program), and a second start beside a running menu. Each ends
# with exit code 0 and leaves nothing of the menu running; under the sanitizers a thread that outlived
# what it used, or memory it never gave back, turns the exit code. TAVIMOR_EXIT_ROUNDS sets how many
# rounds (two by default; a developer runs a few hundred).
source "$(dirname "$0")/journey.sh"
desktop
rounds=${TAVIMOR_EXIT_ROUNDS:-2}

# ended_cleanly HOW: the menu ($menu) ended with 0 within 15 seconds, and its transfer program with it.
ended_cleanly() {
    wait_for_exit "$menu" 15
    [ "$rc" = 0 ] || fail "round $round, $1: the menu ended with '$rc'"
    wait_until 5 eval '! pgrep -f "^$work/program/tavimor-http" >/dev/null' ||
        fail "round $round, $1: the transfer program outlived the menu"
}

for round in $(seq "$rounds"); do
    # Asked to end by the session the moment its window shows, while its deferred start may still be on
    # its way.
    run_menu "$caption_ru"
    kill -TERM "$menu"
    ended_cleanly "SIGTERM at the show"

    # Closed as soon as its buttons come on.
    open_menu "$caption_ru"
    click close
    ended_cleanly "closed at once"

    # Closed while the cars of a category just chosen drive.
    open_menu "$caption_ru"
    click tab_bc
    click close
    ended_cleanly "closed during the animation"

    # Asked to end while the training program runs: it leaves the screen at once and ends with the
    # training program, which it does not leave behind disarmed.
    open_menu "$caption_ru"
    click start
    wait_for_box Dravelon
    kill -TERM "$menu"
    gone "$caption_ru" || fail "round $round: asked to end during the training program, the menu stayed"
    kill -0 "$menu" 2>/dev/null || fail "round $round: the menu ended before the training program"
    press Return "$box"
    ended_cleanly "SIGTERM during the training program"

    # A second start beside a running menu ends at once with 0; the first goes on.
    open_menu "$caption_ru"
    first=$menu
    (cd "$work/program" && exec ./tavimor) &
    menu=$!
    background_pids+=("$menu")
    ended_cleanly "second start"
    menu=$first
    kill -0 "$menu" 2>/dev/null || fail "round $round: the second start ended the first"
    shut_menu
done
echo "journey exits: $rounds rounds, every way out ended with 0"
