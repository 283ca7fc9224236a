#!/usr/bin/env bash
# Plays the real game in a window under Xvfb with synthetic input: press play, type the answer of
# the prepared round (learnt through the test-only answer file), reach the victory, then lose the
# next round with wrong letters. Screenshots are checked for size, content and the drawn figure.
# Usage: windowed_round.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/*.png
data="$(mktemp -d)"
answer_file="$data/answer.txt"
display=":$((100 + RANDOM % 800))"
width=540
height=960

cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$data/game.log" ] && tail -20 "$data/game.log"
    exit 1
}

Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy "$binary" --data-dir "$data" --window "${width}x${height}" --skip-loading-hold \
    --test-answer-file "$answer_file" >"$data/game.log" 2>&1 &
game_pid=$!

wait_for() {  # wait_for SECONDS COMMAND...: polls until the command succeeds
    local limit=$(( $1 * 10 )); shift
    for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
    return 1
}
shot() { import -window root "$out/$1.png"; }
# The colour of one pixel as "r,g,b".
pixel() { convert "$out/$1.png" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:; }
colours() { convert "$out/$1.png" -format %k info:; }
# Dark pencil pixels inside a region WxH+X+Y of a screenshot.
dark_pixels() { convert "$out/$1.png" -crop "$2" +repage -threshold 40% -negate -format "%[fx:int(mean*w*h)]" info:; }
# Screen pixel of a world point of the game (the window fills the screen, 1:1, centre at the view's centre).
main_y() { echo $(( height / 2 - $1 )); }

wait_for 20 test -s "$answer_file" || fail "the game wrote no answer of a prepared round"
# The loading screens fade away; a slow build (sanitizers) takes longer, so wait until the
# orange PLAY button is there.
play_shown() {
    shot main
    local rgb r g b
    rgb="$(pixel main $(( width / 2 )) "$(main_y -210)")"
    IFS=, read -r r g b <<<"$rgb"
    [ "$r" -gt 200 ] && [ "$g" -gt 120 ] && [ "$g" -lt 200 ] && [ "$b" -lt 110 ]
}
wait_for 30 play_shown || fail "the main view with its PLAY button did not appear"
sleep 0.5
shot main
[ "$(identify -format %wx%h "$out/main.png")" = "${width}x${height}" ] || fail "main view screenshot has the wrong size"
[ "$(colours main)" -gt 50 ] || fail "main view looks blank"

first="$(cat "$answer_file")"
xdotool mousemove $(( width / 2 )) "$(main_y -210)" click 1   # PLAY
sleep 2
shot game_start
figure="150x230+150+130"
before="$(dark_pixels game_start "$figure")"

# Type the answer; spaces need no key.
xdotool type --delay 120 "$(echo "$first" | tr -d ' ' | tr '[:upper:]' '[:lower:]')"
wait_for 10 bash -c "[ \"\$(cat '$answer_file')\" != '$first' ]" || fail "typing '$first' did not win the round"
sleep 0.3
shot victory_next_round
second="$(cat "$answer_file")"
echo "won '$first'; next round '$second'"

# Six letters that are not in the second answer lose it.
wrong=""
for letter in q x z j v k w y f b h p; do
    case "$second" in *"${letter^^}"*) ;; *) wrong+="$letter" ;; esac
done
wrong="${wrong:0:6}"
[ ${#wrong} -eq 6 ] || fail "could not find six wrong letters for '$second'"
sleep 1.5  # the new round's grid fades in
xdotool type --delay 150 "$wrong"
sleep 1.5
shot defeat
after="$(dark_pixels defeat "$figure")"
echo "pencil pixels in the figure's box: $before before, $after after the defeat"
[ "$after" -gt $(( before + 300 )) ] || fail "the figure was not drawn on the defeat"
kill -0 "$game_pid" 2>/dev/null || fail "the game stopped"
echo "windowed round: ok"
