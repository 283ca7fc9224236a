#!/usr/bin/env bash
# The keyboard alone in a real window: Tab brings up the focus ring and walks it to PLAY (the ring
# is drawn around the button), Enter starts the round, the typed answer wins it, Escape goes back
# to the main view, and a click puts the ring away (the next Tab starts again from the top). Screenshots of every step.
# Usage: windowed_keys.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# PLAY is 280 wide about the middle of the view: the ring's dark line runs 3 to 7 pixels outside
# its left edge.
ring_x=$(( width / 2 - 140 - 5 ))
play_y="$(main_y -210)"
dark() {  # dark SHOT X Y: the pixel is near black
    local r g b
    IFS=, read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    [ "$r" -lt 80 ] && [ "$g" -lt 80 ] && [ "$b" -lt 80 ]
}

start_display
start_game
wait_for 30 play_shown || fail "the main view with its PLAY button did not appear"
sleep 0.7
shot before_tab
dark before_tab "$ring_x" "$play_y" && fail "a ring shows before any key"

# Reading order on the main view: the four round buttons along the top, the statistics button
# beside the drawing, then PLAY.
for _ in 1 2 3 4 5 6; do
    xdotool key Tab
    sleep 0.15
done
sleep 0.3
shot ring_on_play
dark ring_on_play "$ring_x" "$play_y" || fail "six Tabs did not draw the ring around PLAY"

xdotool key Return
sleep 2
shot round
play_shown && fail "Enter on PLAY did not start the round"
word="$(answer)"
type_word "$word"
wait_for 10 answer_changed "$word" || fail "the typed answer did not win the round"
sleep 1
shot won

xdotool key Escape
sleep 1.2
wait_for 3 play_shown || fail "Escape on the round did not go back to the main view"
# A click puts the ring away and forgets where it was: six Tabs bring it to PLAY again, and the
# next click puts it away.
tab_to_play() {
    click 40 "$(main_y 0)"
    sleep 0.3
    for _ in 1 2 3 4 5 6; do
        xdotool key Tab
        sleep 0.15
    done
    sleep 0.3
}
tab_to_play
shot ring_again
dark ring_again "$ring_x" "$play_y" || fail "after a click, six Tabs did not bring the ring to PLAY"
click 40 "$(main_y 0)"
sleep 0.4
shot after_click
dark after_click "$ring_x" "$play_y" && fail "the ring stayed after a click"
echo "Tab, Enter, typing and Escape played a round, and a click put the ring away"
