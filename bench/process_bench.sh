#!/usr/bin/env bash
# Whole-process figures of the windowed game under Xvfb with software rendering: time from launch
# to the first drawn frame (loading hold skipped), resident memory after 5 s idle in the main view,
# and CPU time over 10 s idle in the main view and over 10 s of a round in play.
# Start-up as a player sees it, read from the screen's pixels (ImageMagick's import): from launch
# until the main view is fully shown and until PLAY answers (the game view's pixels come), for a
# player who waits and for one who clicks the loading screen as soon as its first frame shows.
# Usage: bench/process_bench.sh [HANGMAN_BINARY]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/release/app/hangman}"
[ -x "$binary" ] || { echo "build the game first (scripts/play.sh builds $root/build/release)"; exit 2; }

display=":$((100 + RANDOM % 800))"
data="$(mktemp -d)"
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

now() { date +%s.%N; }
shot() { import -window root -depth 8 "$1" 2>/dev/null; }
# Pixels of the screen that differ from a picture (a little colour noise forgiven).
differing() { compare -metric AE -fuzz 6% "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }
pixels=$((540 * 960))
close_to() { [ "$(differing "$1" "$2")" -lt $((pixels / 100)) ]; }  # under 1 % differ
far_from() { [ "$(differing "$1" "$2")" -gt $((pixels / 10)) ]; }   # over 10 % differ
play_at=(270 690)
# The player has answered the first launch's language and consent questions (as the windowed
# tests' players have): the figures are of the main view and of a round, not of those popups.
seed_answers() {
    sqlite3 "$1/preferences.sqlite" \
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);
         INSERT OR IGNORE INTO prefs (key, type, value) VALUES ('bHasSelectedLanguage', 0, 1),
           ('ZYR_AppConsent', 2, '{\"advertisingConsent\":1,\"notificationConsent\":1,\"analyticsConsent\":1}'),
           ('CONSENT', 0, 1), ('ads_age_asked', 0, 1), ('ads_consent', 0, 1);"
}
launch_fresh() {
    rm -rf "$data/run" && mkdir -p "$data/run"
    seed_answers "$data/run"
    SDL_AUDIODRIVER=dummy "$binary" --data-dir "$data/run" >"$data/run.log" 2>&1 &
    run_pid=$!
    launched=$(now)
}
stop_run() { kill "$run_pid" 2>/dev/null; wait "$run_pid" 2>/dev/null || true; }
# Polls the screen until `test picture` holds (at most 10 s); prints the seconds since launch.
wait_screen() {
    local test="$1" picture="$2"
    for _ in $(seq 400); do
        shot "$data/now.png"
        if "$test" "$data/now.png" "$picture"; then echo "$(now) - $launched" | bc -l; return; fi
    done
    echo "nan"
}

# The pictures to look for: the main view once everything has settled, and a blank screen.
launch_fresh
sleep 8
shot "$data/main.png"
stop_run
convert -size 540x960 xc:black "$data/blank.png"

# A player who waits for the loading screen.
launch_fresh
wait_main=$(wait_screen close_to "$data/main.png")
xdotool mousemove "${play_at[@]}" click 1
wait_play=$(wait_screen far_from "$data/main.png")
stop_run

# A player who does not wait: a click on the loading screen as soon as the window is there (and,
# in a second run, a click on PLAY 0.25 s after launch, inside the 0.3 s budget). The screen is
# captured as fast as it can be for 3 s and the captures are judged afterwards, so that judging
# does not slow the watching.
# skip_run [PLAY_AT_SECONDS]: sets skip_click and play_click; captures in $data/frames.
skip_run() {
    launch_fresh
    rm -rf "$data/frames" && mkdir -p "$data/frames"
    ( end=$(echo "$(now) + 3" | bc -l)
      while [ "$(echo "$(now) < $end" | bc -l)" = 1 ]; do shot "$data/frames/$(now).png"; done ) &
    local capture_pid=$!
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name "Hangman" >/dev/null 2>&1 && break
        sleep 0.01
    done
    skip_click=$(echo "$(now) - $launched" | bc -l)
    xdotool mousemove "${play_at[@]}" click 1
    play_click=nan
    if [ -n "${1:-}" ]; then
        sleep "$(echo "x = $1 - ($(now) - $launched); if (x < 0) 0 else x" | bc -l)"
        play_click=$(echo "$(now) - $launched" | bc -l)
        xdotool mousemove "${play_at[@]}" click 1
    fi
    wait "$capture_pid"
    stop_run
}
# The first capture, taken SINCE seconds after launch or later, for which `test picture` holds.
first_capture() {
    local test="$1" picture="$2" since="$3" frame at
    for frame in $(ls "$data/frames" | sort -n); do
        at=$(echo "${frame%.png} - $launched" | bc -l)
        [ "$(echo "$at < $since" | bc -l)" = 1 ] && continue
        if "$test" "$data/frames/$frame" "$picture"; then echo "$at"; return; fi
    done
    echo "nan"
}
skip_run
skip_first=$(first_capture far_from "$data/blank.png" 0)
skip_main=$(first_capture close_to "$data/main.png" 0)
frames=$(ls "$data/frames" | wc -l)
skip_run 0.25
# PLAY has answered once the game view replaces the main view (the loading screen, drawn before
# the main view, is far from it too: only captures after the click count).
skip_play=$(first_capture far_from "$data/main.png" "$play_click")

seed_answers "$data"
launched=$(date +%s.%N)
SDL_AUDIODRIVER=dummy "$binary" --data-dir "$data" --skip-loading-hold --test-answer-file "$data/answer" \
    >"$data/log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do grep -q "main view was drawn" "$data/log" && break; sleep 0.05; done
drawn=$(grep -o "drawn at [0-9]*\.[0-9]*" "$data/log" | head -1 | awk "{print \$3}")
first_frame=$(echo "$drawn - $launched" | bc -l)

sleep 5
rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")

t0=$(cpu_ticks "$game_pid")
sleep 10
t1=$(cpu_ticks "$game_pid")
idle_percent=$(echo "100 * ($t1 - $t0) / $ticks_per_second / 10" | bc -l)

xdotool mousemove 270 690 click 1  # PLAY
sleep 1
t0=$(cpu_ticks "$game_pid")
# A round in play: a letter every 0.6 s (wrong ones too), rounds following each other.
for letter in e a t o i n s r l c d u m p h g b y f w k v; do
    xdotool type "$letter"
    sleep 0.45
done
t1=$(cpu_ticks "$game_pid")
play_percent=$(echo "100 * ($t1 - $t0) / $ticks_per_second / 10" | bc -l)

printf 'launch to first frame:  %.3f s   (budget 0.2 s, as the game logs it)\n' "$first_frame"
printf 'waiting: main view shown %.2f s, PLAY answers %.2f s after launch\n' "$wait_main" "$wait_play"
printf 'skipping: window clicked at %.2f s, first frame %.2f s, main view shown %.2f s,\n' \
    "$skip_click" "$skip_first" "$skip_main"
printf '          PLAY clicked at %.2f s, game view shown %.2f s (budget 0.3 s; %d captures in 3 s)\n' \
    "$play_click" "$skip_play" "$frames"
printf 'resident after 5 s:     %.1f MB  (budget 60 MB)\n' "$(echo "$rss_kb / 1024" | bc -l)"
printf 'CPU idle in main view:  %.1f %%   (budget 5 %% of one core, the pet walking)\n' "$idle_percent"
printf 'CPU in a round:         %.1f %%\n' "$play_percent"
