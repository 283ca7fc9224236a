#!/usr/bin/env bash
# The category list in a real window, as a player uses it: "Categories" on the main view opens
# the list, the wheel and a drag scroll it (and Home brings it back to the top), a tap opens the
# first category, a tap on its first puzzle starts that round, typing the answer wins it through
# the chest screen, and the list comes back on that category with the puzzle marked done; Escape
# walks back to the categories and to the main view. Screenshots of the list, the opened
# category and the list after the win.
# Usage: windowed_categories.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# World points of the scene (centre origin, y up) turned into screen pixels.
at() { echo $(( width / 2 + $1 )) "$(main_y "$2")"; }
categories_button=($(at 120 -316))
first_row=($(at -150 326))      # the title of the list's first row
first_card=($(at 30 326))       # a bare spot of the first row's card
second_card=($(at 30 242))
first_done=($(at 196 310))      # the green of the first row's done mark, below its tick
second_done=($(at 196 226))
list_middle=($(at 0 -44))
list_box="480x800+30+120"       # the rows, left of the scroll bar
next_button=($(at 0 -389))      # NEXT on the chest screen
# Whether the pixel is a row's white card (the page around it is a warm paper).
card_at() {
    local r g b
    IFS=, read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    [ "$r" -gt 225 ] && [ $(( r - b )) -lt 8 ]
}
# Whether two screenshots show the same rows.
same_rows() { [ "$(compare -metric AE -crop "$list_box" "$out/$1.png" "$out/$2.png" null: 2>&1)" = "0" ]; }

start_display
start_game
wait_for 20 test -s "$answer_file" || fail "the game wrote no answer of a prepared round"
wait_for 30 play_shown || fail "the main view with its PLAY button did not appear"
sleep 0.5

click "${categories_button[@]}"
sleep 0.8
shot list
play_shown && fail "Categories did not open the category list over the main view"
[ "$(colours list)" -gt 20 ] || fail "the category list looks blank"
card_at list "${first_card[@]}" || fail "the list shows no first row card"

# The wheel: three notches down move the rows, three up bring the same rows back.
xdotool mousemove "${list_middle[@]}"
sleep 0.2
xdotool click --repeat 3 --delay 80 5
sleep 0.4
shot list_wheel_down
same_rows list list_wheel_down && fail "the wheel did not scroll the list"
xdotool click --repeat 3 --delay 80 4
sleep 0.4
shot list_wheel_up
same_rows list list_wheel_up || fail "the wheel back up did not bring the first rows back"

# A drag upwards brings later rows in; Home (the list has the keys) goes back to the top.
xdotool mousemove "${list_middle[@]}" mousedown 1
for dy in 20 60 120 200 300; do
    xdotool mousemove "${list_middle[0]}" $(( list_middle[1] - dy ))
    sleep 0.03
done
xdotool mouseup 1
sleep 1.5  # it coasts, then rests
shot list_dragged
same_rows list list_dragged && fail "a drag did not scroll the list"
xdotool key Home
sleep 0.4
shot list_home
same_rows list list_home || fail "Home did not bring the list back to its first row"

# The first category, and its first puzzle.
click "${first_row[@]}"
sleep 0.6
shot category
same_rows list category && fail "a tap on the first category did not open it"
mostly category "${first_done[@]}" g && fail "a puzzle not played yet shows as done"
prepared="$(answer)"
click "${first_row[@]}"
wait_for 10 answer_changed "$prepared" || fail "a tap on the first puzzle started no round"
puzzle="$(answer)"
sleep 2  # the camera glides to the game view and the letters come in
shot category_round
type_word "$puzzle"
wait_for 20 shown_at chest "${next_button[@]}" g || fail "winning '$puzzle' did not open the chest screen"
sleep 6  # the chest screen pays its score and coins
click "${next_button[@]}"
# The list is back (the second row's white card where the game view has its sky) and the first
# row, the puzzle won, has its green mark.
won_row_shown() {
    shot list_after_win
    card_at list_after_win "${second_card[@]}" && mostly list_after_win "${first_done[@]}" g
}
wait_for 15 won_row_shown ||
    fail "the list did not come back with the puzzle won marked done"
sleep 0.5
shot list_after_win
mostly list_after_win "${second_done[@]}" g && fail "a puzzle not played shows as done"
echo "won '$puzzle' from the category list; it is marked done"

xdotool key Escape
sleep 0.6
shot list_back
mostly list_back "${first_done[@]}" g && fail "Escape did not go back from the puzzles to the categories"
xdotool key Escape
wait_for 3 play_shown || fail "Escape on the categories did not go back to the main view"
quit_game
echo "the category list scrolled, opened, played and walked back"
