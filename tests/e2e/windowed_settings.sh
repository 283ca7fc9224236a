#!/usr/bin/env bash
# The settings in a real window: the gear opens them, the Theme row turns the warm paper into the
# evening look (PLAY goes from orange to rose at once, and the choice is in the store before the
# game is killed), and after a kill and a new start the evening look is still there. Then the
# same settings and the about card in German, the longest of the interface languages, to be
# looked at: every row and the Done button inside the card. Screenshots of each step.
# Usage: windowed_settings.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"

at() { echo $(( width / 2 + $1 )) "$(main_y "$2")"; }
gear=($(at 222 423))
theme_row=($(at 0 204))
settings_done=($(at 0 -416))
play_edge=($(at -125 -210))   # the accent of PLAY left of its caption
card_edge=($(at 236 0))       # just outside the settings card: the dimmed page

# The evening accent (0xc2577a): red well above green, blue between them.
evening_at() {
    local rgb r g b
    shot "$1"
    rgb="$(pixel "$1" "$2" "$3")"
    IFS=, read -r r g b <<<"$rgb"
    [ "$r" -gt 150 ] && [ "$g" -lt 120 ] && [ "$b" -gt 90 ] && [ "$b" -lt 160 ]
}

unset LC_ALL LC_MESSAGES
export LANG=C.UTF-8 LANGUAGE=en
start_display
start_game game.log --assets "$assets"
wait_for 30 play_shown || fail "the main view with its PLAY button did not appear"
sleep 0.5
[ "$(stored _UITheme)" != 2 ] || fail "a fresh game already had the evening theme"

click "${gear[@]}"
sleep 0.8
shot settings
click "${theme_row[@]}"
sleep 0.5
shot settings_evening
[ "$(stored _UITheme)" = 2 ] || fail "the Theme row stored '$(stored _UITheme)' as the theme"
click "${settings_done[@]}"
wait_for 10 evening_at main_evening "${play_edge[@]}" ||
    fail "the main view did not take the evening look at once"

# A kill, not a quit: only what was written at once can come back.
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
start_game game2.log --assets "$assets"
wait_for 30 evening_at main_restarted "${play_edge[@]}" ||
    fail "the evening look did not come back after a restart"
[ "$(stored _UITheme)" = 2 ] || fail "the theme was not kept across the restart"
quit_game

# German: the longest captions of the eight interface languages.
sqlite3 "$data/preferences.sqlite" \
    "UPDATE prefs SET value='de' WHERE key IN ('CurrentLanguageCode');"
start_game game3.log --assets "$assets"
wait_for 30 evening_at main_german "${play_edge[@]}" || fail "the German game did not start"
sleep 0.5
click "${gear[@]}"
sleep 0.8
shot settings_german
click $(at 0 -300)   # About
sleep 0.8
shot about_german
quit_game
echo "windowed settings: ok"
