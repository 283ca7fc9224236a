#!/usr/bin/env bash
# Launch to the first drawn frame of the main view (loading hold skipped) while the remote
# settings are being fetched from a server that answers after 3 s, against a launch whose settings
# come from a file at once. The fetch runs in the background, so the two must match: the ratio
# of the medians must stay within 1.1. Each run also checks that the slow answer did arrive and
# was applied after the first frame.
# Usage: bench/remote_launch_bench.sh [HANGMAN_BINARY] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/release/app/hangman}"
runs="${2:-15}"
[ -x "$binary" ] || { echo "build the game first (scripts/play.sh builds $root/build/release)"; exit 2; }

display=":$((100 + RANDOM % 800))"
work="$(mktemp -d)"
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

python3 "$root/bench/slow_settings_server.py" 3 >"$work/port" &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port="$(head -1 "$work/port")"
root_url="http://127.0.0.1:$port/"
printf '{"priceHint": 40, "freeCoinsAmount": 350}\n' >"$work/settings.json"

# launch URL: sets `took` to the seconds from launch to the first frame; the log is $work/log.
launch() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    local launched drawn
    launched=$(date +%s.%N)
    SDL_AUDIODRIVER=dummy HANGMAN_ONLINE_DATABASE="$root_url" HANGMAN_ONLINE_SIGNUP_HOST="$root_url" \
        HANGMAN_ONLINE_TOKEN_HOST="$root_url" HANGMAN_REMOTE_SETTINGS_URL="$1" \
        "$binary" --data-dir "$work/data" --skip-loading-hold >"$work/log" 2>&1 &
    game_pid=$!
    for _ in $(seq 200); do grep -q "main view was drawn" "$work/log" && break; sleep 0.02; done
    drawn=$(grep -o "drawn at [0-9]*\.[0-9]*" "$work/log" | head -1 | awk '{print $3}')
    [ -n "$drawn" ] || { echo "no first frame within 4 s" >&2; exit 1; }
    took=$(echo "$drawn - $launched" | bc -l)
}
stop() { kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; game_pid=""; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

quick=() slow=()
launch "file://$work/settings.json"; stop  # warm the caches
for _ in $(seq "$runs"); do
    launch "file://$work/settings.json"
    quick+=("$took")
    stop
    launch "${root_url}remote-settings"
    slow+=("$took")
    # The answer comes after the first frame, and is applied.
    grep -q "remote settings: applied" "$work/log" && { echo "the slow answer was there before the first frame" >&2; exit 1; }
    for _ in $(seq 60); do grep -q "remote settings: applied" "$work/log" && break; sleep 0.1; done
    grep -q "remote settings: applied" "$work/log" || { echo "the slow answer was never applied" >&2; exit 1; }
    stop
done
q=$(printf '%s\n' "${quick[@]}" | median)
s=$(printf '%s\n' "${slow[@]}" | median)
ratio=$(echo "$s / $q" | bc -l)
printf 'launch to first frame, settings from a file:         %.3f s (median of %d)\n' "$q" "$runs"
printf 'launch to first frame, fetch under way (3 s server):  %.3f s (median of %d)\n' "$s" "$runs"
printf 'ratio: %.3f (budget 1.1)\n' "$ratio"
[ "$(echo "$ratio <= 1.1" | bc -l)" = 1 ] || { echo "over budget"; exit 1; }
