#!/usr/bin/env bash
# A puzzle shared as a link and opened by other games, in real windows: the player writes a
# puzzle and its clue in the editor, shares it and finds the link on the clipboard; a second game
# on its own data folder, started with that link as its first argument, asks the new player for
# the language and then plays the same puzzle with the link popup; a third launch on that folder hands another link to the running second game,
# which plays it, and exits at once. Screenshots of the editor (valid and invalid), the share
# popup, the link popup and the popup of the opened link.
# Usage: windowed_links.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps.sh installs it)"

second_data="$(mktemp -d)"
second_answers="$second_data/answer.txt"
trap 'kill "${second_pid:-}" 2>/dev/null || true; rm -rf "$second_data"; cleanup' EXIT

# Screen points of the editor and its popups (the window shows the world 1:1 around its centre).
write_button=(158 798)
puzzle_field=(270 218)
clue_field=(270 544)
share_button=(382 702)
name_field=(270 344)
send_button=(270 530)
link_ok=(270 610)

start_display
start_game
wait_for 30 play_shown || fail "the main view with its PLAY button did not appear"
sleep 0.7

click "${write_button[@]}"
sleep 0.8
shot editor_empty                     # nothing written: both verdicts ask, the puzzle is marked
click "${puzzle_field[@]}"
xdotool type --delay 60 "RED  FOX9"   # the second space and the digit are refused
sleep 0.3
click "${clue_field[@]}"
sleep 0.2
shot editor_invalid                   # a puzzle without its clue: the clue is still asked for
xdotool type --delay 60 "Sly animal"
sleep 0.5
shot editor_valid
click "${share_button[@]}"
sleep 0.8
click "${name_field[@]}"
xdotool type --delay 60 "Ana"
sleep 0.3
shot share_popup
click "${send_button[@]}"
wait_for 10 bash -c "xclip -o -selection clipboard 2>/dev/null | grep -q '^hangman://open?gameData='" ||
    fail "the shared link did not reach the clipboard"
sleep 0.5
shot link_popup
link="$(xclip -o -selection clipboard)"
[ "$(stored sharenick)" = "Ana" ] || fail "the name was not kept under sharenick"
click "${link_ok[@]}"

# A second game on its own folder, opened by the link as a desktop entry passes it.
SDL_AUDIODRIVER=dummy "$binary" "$link" --data-dir "$second_data" --window "${width}x${height}" \
    --skip-loading-hold --test-answer-file "$second_answers" >"$second_data/game.log" 2>&1 &
second_pid=$!
# A new player opened by a link is asked for the language first; the link waits for the answer.
wait_for 30 languages_shown || fail "the second game, a first launch, did not ask for the language"
[ -z "$(cat "$second_answers" 2>/dev/null)" ] || [ "$(cat "$second_answers")" != "RED FOX" ] ||
    fail "the shared puzzle started under the language question"
click $(( width / 2 )) "$(main_y -325)"  # Done: the marked language (the system's)
wait_for 30 bash -c "[ \"\$(cat '$second_answers' 2>/dev/null)\" = 'RED FOX' ]" ||
    fail "the second game did not play the shared puzzle: $(cat "$second_answers" 2>/dev/null)"
sleep 1.5
shot opened_link
grep -q "The link popup announces" "$second_data/game.log" || fail "the second game showed no link popup"

# Another link, handed over by a third launch to the running second game.
record='{"Index":0,"Puzzle":"NIGHT OWL","Clue":"It hoots","Category":"linkgame","Username":"Bob","Difficulty":0}'
body=""
for byte in $(printf '%s' "$record" | od -An -tu1); do body+="${byte}L"; done
SDL_AUDIODRIVER=dummy timeout 20 "$binary" "hangman://open?gameData=ZYRQJCP${body}ENDZYRQJCP" \
    --data-dir "$second_data" >"$second_data/third.log" 2>&1 ||
    fail "the third launch did not hand its link over and exit 0: $(cat "$second_data/third.log")"
wait_for 10 bash -c "[ \"\$(cat '$second_answers')\" = 'NIGHT OWL' ]" ||
    fail "the running game did not play the handed-over link: $(cat "$second_answers")"
kill -0 "$second_pid" || fail "the second game ended"
kill -TERM "$second_pid"
wait "$second_pid" || true
second_pid=""
echo "a shared puzzle reached a second game by its link, and a third launch handed it another"
