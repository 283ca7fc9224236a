#!/usr/bin/env bash
# Whole-process figures of the windowed game under Xvfb with software rendering: time from launch
# to the first drawn frame (loading hold skipped), resident memory after 5 s idle in the main view,
# and CPU time over 10 s idle in the main view and over 10 s of a round in play.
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

printf 'launch to main view:    %.3f s   (budget 0.2 s)\n' "$first_frame"
printf 'resident after 5 s:     %.1f MB  (budget 60 MB)\n' "$(echo "$rss_kb / 1024" | bc -l)"
printf 'CPU idle in main view:  %.1f %%   (budget 8 %% of one core)\n' "$idle_percent"
printf 'CPU in a round:         %.1f %%\n' "$play_percent"
