#!/usr/bin/env bash
# Two players, each with their own data folder, share one leaderboard server, as a group on one
# machine would. Each wins a category round (the chest screen pays its score: 15 for a perfect
# round, 10 with a wrong letter), opens the board from the podium button, picks a nickname and
# sees the board: the second player finds both rows, the perfect player first and their own row
# (gold) second; the first player, back later, finds their own row on top. The server holds both
# records, and no token reaches either game's log or the server's.
# Usage: windowed_leaderboard.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# The group's server, on a free port, with its own folder.
server_data="$(mktemp -d)"
"$(dirname "$binary")/hangman-server" --data-dir "$server_data/db" --port 0 \
    >"$server_data/out.log" 2>"$server_data/requests.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; rm -rf "$server_data"; cleanup' EXIT
wait_for 10 grep -q "^listening on" "$server_data/out.log" || fail "the server did not start"
port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$server_data/out.log")"
online_root="http://127.0.0.1:$port/"
echo "leaderboard server on port $port"

at() { echo $(( width / 2 + $1 )) "$(main_y "$2")"; }
categories_button=($(at 120 -316))
first_row=($(at -150 326))
next_button=($(at 0 -389))
podium=($(at 138 422))
name_field=($(at 0 84))
close_button=($(at 0 -394))
# The left margin of the board's first and second rows: gold paper on the player's own row.
row_margin() { at -212 $(( 212 - 100 * $1 )); }
own_row() {
    local r g b
    IFS=, read -r r g b <<<"$(pixel "$1" $(row_margin "$2"))"
    [ "$r" -gt 240 ] && [ $(( r - b )) -gt 30 ]
}
board_shown() { shot "$1"; own_row "$1" "$2"; }

# A category round won, with or without one wrong letter first, through the chest screen and back
# to the main view.
win_category_round() {
    local mistake="$1" prepared puzzle letter
    click "${categories_button[@]}"
    sleep 0.8
    click "${first_row[@]}"
    sleep 0.6
    prepared="$(answer)"
    click "${first_row[@]}"
    wait_for 10 answer_changed "$prepared" || fail "a tap on the first puzzle started no round"
    puzzle="$(answer)"
    sleep 2
    if [ "$mistake" = yes ]; then
        for letter in q x z j v k w y; do
            case "$puzzle" in *"${letter^^}"*) ;; *) break ;; esac
        done
        xdotool type --delay 150 "$letter"
        sleep 0.5
    fi
    type_word "$puzzle"
    wait_for 20 shown_at chest "${next_button[@]}" g || fail "winning '$puzzle' did not open the chest screen"
    sleep 6  # the chest screen pays its score
    click "${next_button[@]}"
    sleep 3  # the category's puzzles come back
    # Escape walks back: the puzzles, the categories, the main view.
    local step
    for step in 1 2 3 4; do
        play_shown && return 0
        xdotool key Escape
        sleep 0.8
    done
    play_shown || fail "Escape did not bring the main view back after the round"
}

# Opens the board and, the first time, answers the nickname popup.
open_board() {
    local nickname="${1:-}"
    click "${podium[@]}"
    if [ -n "$nickname" ]; then
        sleep 3  # sign-in, then the popup grows in
        shot nickname_popup_"$nickname"
        click "${name_field[@]}"
        sleep 0.3
        xdotool type --delay 100 "$nickname"
        xdotool key Return
    fi
}

start_display
data_first="$data"
data_second="$(mktemp -d)"
trap 'kill "$server_pid" 2>/dev/null || true; rm -rf "$server_data" "$data_second"; cleanup' EXIT

# The first player: a perfect round (15), then the board with only their own row.
start_game first.log
wait_for 30 play_shown || fail "the first player's main view did not appear"
win_category_round no
open_board Ada
wait_for 15 board_shown board_first_alone 0 || fail "the first player's board shows no own row on top"
quit_game

# The second player, on a folder of their own: one wrong letter (10), then both rows, the
# second one theirs.
data="$data_second"
answer_file="$data/answer.txt"
start_game second.log
wait_for 30 play_shown || fail "the second player's main view did not appear"
win_category_round yes
open_board Bob
wait_for 15 board_shown board_second 1 || fail "the second player's own row is not second on the board"
own_row board_second 0 && fail "the second player's board marks the first row as theirs too"
click "${close_button[@]}"
sleep 0.6
quit_game

# The first player again: the board opens on both rows, their own on top.
data="$data_first"
answer_file="$data/answer.txt"
start_game first_again.log
wait_for 30 play_shown || fail "the first player's main view did not come back"
open_board
wait_for 15 board_shown board_first 0 || fail "the first player's own row is not on top"
own_row board_first 1 && fail "the first player's board marks the second row as theirs too"
quit_game

records="$(sqlite3 "$server_data/db/hangman-server.db" \
    "SELECT value FROM nodes WHERE path LIKE '%LB_TopScores/%/userName' ORDER BY value")"
[ "$(echo "$records" | tr '\n' ' ')" = '"Ada" "Bob" ' ] || fail "the server holds these names: $records"
for log in "$data_first/first.log" "$data_second/second.log" "$data_first/first_again.log" "$server_data/requests.log"; do
    grep -q "auth=<redacted>\|LB_TopScores" "$log" || fail "$(basename "$log") shows no board request"
    grep -E "auth=[A-Za-z0-9_-]{8}|idToken\":\"[A-Za-z0-9]" "$log" && fail "a token reached $(basename "$log")"
done
echo "two players on one server: each sees both rows, in score order, with their own marked"
