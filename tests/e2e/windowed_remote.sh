#!/usr/bin/env bash
# The remote settings in the running game: the script's own hangman-server hands out a settings
# document of its own (a hint for 40 coins, a daily gift of 350). The game buys a hint and claims
# the gift, and the store must hold 250 - 40 + 350 coins (the defaults would give 250 - 100 + 200).
# The document is kept in the data folder: with the server gone, the next launch still sells the
# hint for 40.
# Usage: windowed_remote.sh HANGMAN_BINARY OUTPUT_DIR
set -euo pipefail

binary="$1"
out="$2"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

server_data="$(mktemp -d)"
mkdir -p "$server_data/db"
printf '{"priceHint": 40, "freeCoinsAmount": 350}\n' >"$server_data/db/remote-settings.json"
"$(dirname "$binary")/hangman-server" --data-dir "$server_data/db" --port 0 \
    >"$server_data/out.log" 2>"$server_data/requests.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; rm -rf "$server_data"; cleanup' EXIT
wait_for 10 grep -q "^listening on" "$server_data/out.log" || fail "the server did not start"
port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$server_data/out.log")"
online_root="http://127.0.0.1:$port/"
echo "settings server on port $port"

hint_button=(460 "$(main_y 300)")
buy_hint() {
    click "$(( width / 2 ))" "$(main_y -210)"  # PLAY
    sleep 2.5
    shot round
    click "${hint_button[@]}"
    sleep 1.5
    shot after_hint
}

start_display
start_game first.log
wait_for 30 play_shown || fail "the main view did not appear"
wait_for 10 grep -q "remote settings: applied" "$data/first.log" ||
    fail "the game did not apply the served settings"
grep -q "GET /remote-settings 200" "$server_data/requests.log" ||
    fail "the server logged no settings request"
buy_hint
[ "$(stored _coins)" = "210" ] || fail "the hint should cost the served 40 coins; the store has $(stored _coins)"
# The shop's daily gift pays the served amount.
click 490 50
sleep 1
shot shop
click 270 424
sleep 1.5
shot coins_popup
click 270 566   # OK
sleep 0.6
click 270 694   # Back
sleep 0.6
quit_game
coins="$(stored _coins)"
[ "$coins" = "560" ] || fail "expected 250 - 40 + 350 = 560 coins, the store has '$coins'"
grep -q '"priceHint": 40' "$data/remote-settings.json" || fail "the served document was not kept"

# Offline: the server is gone, the kept document still sets the price.
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
start_game offline.log
wait_for 30 play_shown || fail "the main view did not appear offline"
wait_for 10 grep -q "remote settings: applied" "$data/offline.log" ||
    fail "the kept settings were not applied offline"
grep -q "using the document kept" "$data/offline.log" || fail "the offline launch did not use the kept document"
buy_hint
quit_game
[ "$(stored _coins)" = "520" ] || fail "offline the hint should still cost 40; the store has $(stored _coins)"
echo "served settings: a hint for 40, a gift of 350; kept for an offline start"
