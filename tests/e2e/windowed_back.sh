#!/usr/bin/env bash
# The back key in a real window, as a player presses it: Escape on the main view asks whether to
# quit and Escape again cancels; in a round the shop's "$" opens the shop, a typed letter behind
# it plays nothing and Escape closes the shop, leaving the round; Escape on the round goes back
# to the main view; Escape there and Quit end the game at once. Screenshots of every step.
# Usage: windowed_back.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# The quit card's Quit button sits left of the card's middle, on the dimmed page.
quit_button=(174 500)
# A point of the quit card that the main view shows as its stick-figure drawing area.
card_point=(270 440)
shop_button=(490 50)

start_display
start_game
wait_for 30 play_shown || fail "the main view with its PLAY button did not appear"
sleep 0.7

xdotool key Escape
sleep 0.6
shot quit_card
play_shown && fail "Escape on the main view did not bring up the quit card"
xdotool key Escape
sleep 0.6
wait_for 3 play_shown || fail "Escape on the quit card did not cancel it"
kill -0 "$game_pid" || fail "cancelling the quit card ended the game"

click $(( width / 2 )) "$(main_y -210)"   # PLAY
sleep 2
shot round
click "${shop_button[@]}"
sleep 0.8
shot shop
type_word q
sleep 0.3
xdotool key Escape
sleep 0.8
shot round_after_shop
[ "$(pixel round_after_shop "${card_point[@]}")" = "$(pixel round "${card_point[@]}")" ] ||
    fail "Escape with the shop open did not give the round back"
[ "$(pixel shop "${card_point[@]}")" != "$(pixel round "${card_point[@]}")" ] ||
    fail "the shop did not open over the round"
xdotool key Escape
sleep 1.2
wait_for 3 play_shown || fail "Escape on the round did not go back to the main view"

xdotool key Escape
sleep 0.6
click "${quit_button[@]}"
wait_for 5 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "Quit on the quit card did not end the game"
game_pid=""
echo "back walked the screens and Quit ended the game"
