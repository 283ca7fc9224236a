#!/usr/bin/env bash
# The interface switched to German in a real window, as a player does it: the gear, the options'
# Language row, Deutsch, then Done on the list and on the options. The game language is stored as
# "de", the next round comes from the German pack, the PLAY button now carries the longer
# SPIELEN, and four German rounds won in a row (answers from the test-only answer file) reach the
# chest screen. Screenshots of the main view before and after, the game view, the card between
# rounds and the chest screen, to be looked at.
# Usage: windowed_german.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# The tables of the source tree: the copy beside the binary is only refreshed when it relinks.
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"

# World points of the scene (centre origin, y up) turned into screen pixels.
at() { echo $(( width / 2 + $1 )) "$(main_y "$2")"; }
gear=($(at 222 423))
language_row=($(at 0 -76))
first_language=($(at 0 240))   # the list puts the interface languages first, by code: Deutsch
list_done=($(at 0 -325))
options_done=($(at 0 -416))
play=($(at 0 -210))
next_button=(165 850)          # NEXT on the chest screen
play_edge=($(at -125 -210))    # the orange of PLAY left of its caption, the longer German one too
# The width in pixels of the dark caption on the orange PLAY button of a screenshot.
play_caption_width() {
    convert "$out/$1.png" -crop 260x70+140+655 +repage -colorspace Gray -threshold 40% -negate \
        -trim -format %w info:
}

# Start in English whatever the machine's own language is.
unset LC_ALL LC_MESSAGES
export LANG=C.UTF-8 LANGUAGE=en
start_display
start_game game.log --assets "$assets"
wait_for 20 test -s "$answer_file" || fail "the game wrote no answer of a prepared round"
wait_for 30 play_shown || fail "the main view with its PLAY button did not appear"
sleep 0.5
shot main_english
english_width="$(play_caption_width main_english)"

click "${gear[@]}"
sleep 0.8
click "${language_row[@]}"
sleep 0.8
shot language_list
before="$(answer)"
click "${first_language[@]}"
sleep 1  # the row's colour tween
click "${list_done[@]}"
sleep 0.8
click "${options_done[@]}"
wait_for 10 shown_at main "${play_edge[@]}" orange ||
    fail "the main view did not come back after the language list"
sleep 0.5
shot main
[ "$(stored CurrentLanguageCode)" = "de" ] ||
    fail "Deutsch on the language list stored '$(stored CurrentLanguageCode)' as the language"
german_width="$(play_caption_width main)"
echo "PLAY caption: ${english_width} px in English, ${german_width} px in German"
[ "$german_width" -gt $(( english_width + 40 )) ] ||
    fail "the PLAY button does not carry the longer German caption"

click "${play[@]}"
wait_for 10 answer_changed "$before" || true  # the supply was prepared again in German
sleep 2
shot game
current="$(answer)"
grep -q "\"Puzzle\": *\"$current\"" "$assets"/Puzzles/de/*.json ||
    fail "the round '$current' is not from the German pack"

for win in 1 2 3 4; do
    current="$(answer)"
    type_word "$current"
    [ "$win" -eq 4 ] && break
    wait_for 10 answer_changed "$current" || fail "typing '$current' did not win round $win"
    if [ "$win" -eq 1 ]; then
        sleep 1.2
        shot round_clear
    fi
    sleep 3.5  # the card goes and the next grid fades in
done
wait_for 20 shown_at chest "${next_button[@]}" g || fail "four German wins did not open the chest screen"
sleep 3  # the chest screen pays its score and coins
shot chest
quit_game
[ "$(stored CurrentLanguageCode)" = "de" ] || fail "the German choice was not kept"
echo "windowed German: ok"
