#!/usr/bin/env bash
# The leaderboard server under a bounded load on loopback, and with a board of a million records.
#   server_bench.sh HANGMAN_SERVER SERVER_SEED
# Prints requests per second, p50 and p99 latency and the error count of a GET of a board of
# 1,000 records (and its time right after a write, when it is built afresh), a top-100 query and a
# PUT of one record (wrk, 8 connections, 5 s each), then the resident memory
# of a server over a board of 1,000,000 records and the time of a top-100 query on it.
# Exits 1 when a request failed.
set -euo pipefail
server="$1"
seed="$2"
seconds="${HANGMAN_SERVER_BENCH_SECONDS:-5}"
records="${HANGMAN_SERVER_BENCH_RECORDS:-1000000}"
work="$(mktemp -d)"
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
status=0

start_server() {  # DATA_DIR: starts it, sets pid and url
    "$server" --data-dir "$1" --port 0 --sign-ups-per-minute 0 >"$work/out" 2>/dev/null &
    pid=$!
    for _ in $(seq 200); do
        port="$(sed -n 's/^listening on 127.0.0.1://p' "$work/out")"
        [ -n "$port" ] && break
        sleep 0.05
    done
    url="http://127.0.0.1:$port"
}
stop_server() { kill "$pid"; wait "$pid" || true; pid=""; }
sign_up() {  # sets token and id
    local answer
    answer="$(curl -sf -d '' "$url/identitytoolkit/v3/relyingparty/signupNewUser?key=local")"
    token="$(sed 's/.*"idToken":"\([^"]*\)".*/\1/' <<<"$answer")"
    id="$(sed 's/.*"localId":"\([^"]*\)".*/\1/' <<<"$answer")"
}
# wrk's summary as one line: requests/s, p50, p99, errors.
report() {  # NAME WRK_OUTPUT
    local rps p50 p99 non2xx socket
    rps="$(awk '/^Requests\/sec/ {print $2}' <<<"$2")"
    p50="$(awk '$1 == "50%" {print $2}' <<<"$2")"
    p99="$(awk '$1 == "99%" {print $2}' <<<"$2")"
    non2xx="$(awk '/Non-2xx/ {print $NF}' <<<"$2")"
    socket="$(awk '/Socket errors/ {print $0}' <<<"$2")"
    printf '%-28s %10s req/s   p50 %8s   p99 %8s   errors %s\n' "$1" "$rps" "$p50" "$p99" \
        "${non2xx:-0}${socket:+ ($socket)}"
    if [ -n "$non2xx$socket" ]; then status=1; fi
}

"$seed" "$work/small" 1000 >/dev/null
start_server "$work/small"
sign_up
record="{\"userID\":\"$id\",\"userName\":\"Bench\",\"userCountry\":\"English\",\"userPlatform\":\"Linux\",\"score\":1234,\"date\":\"24/12/2026 10:00:00\",\"Ranking\":0}"
cat >"$work/put.lua" <<LUA
wrk.method = "PUT"
wrk.body = '$record'
wrk.headers["Content-Type"] = "application/json"
LUA
bytes="$(curl -s "$url/LB_TopScores.json?auth=$token" | wc -c)"
echo "board of 1,000 records: $bytes bytes"
report "GET board (1,000 records)" \
    "$(wrk -t2 -c8 -d"${seconds}s" --latency "$url/LB_TopScores.json?auth=$token")"
report "GET top 100 (orderBy)" \
    "$(wrk -t2 -c8 -d"${seconds}s" --latency "$url/LB_TopScores.json?auth=$token&orderBy=%22score%22&limitToLast=100")"
# Reads are kept until the next write; this is the cost of building the board's answer afresh.
fresh=()
curl -sf -o /dev/null -X PUT -d "$record" "$url/LB_TopScores/$id.json?auth=$token"
for i in $(seq 21); do
    curl -sf -o /dev/null -X PATCH -d "{\"score\":$i}" "$url/LB_TopScores/$id.json?auth=$token"
    fresh+=("$(curl -s -o /dev/null -w '%{time_total}' "$url/LB_TopScores.json?auth=$token")")
done
echo "GET board (1,000 records) right after a write: median of 21 $(printf '%s\n' "${fresh[@]}" | sort -n | sed -n 11p | awk '{print $1 * 1000}') ms"
report "PUT own record" \
    "$(wrk -t2 -c8 -d"${seconds}s" --latency -s "$work/put.lua" "$url/LB_TopScores/$id.json?auth=$token")"
stop_server

echo "seeding $records records: $("$seed" "$work/big" "$records")"
echo "database file: $(du -sh "$work/big" | cut -f1)"
start_server "$work/big"
sign_up
rss() { awk '/^VmRSS/ {print $2 / 1024 " MB"}' "/proc/$pid/status"; }
echo "server RSS at start: $(rss)"
times=()
for _ in $(seq 21); do
    times+=("$(curl -s -o /dev/null -w '%{time_total}' \
        "$url/LB_TopScores.json?auth=$token&orderBy=%22score%22&limitToLast=100")")
done
median="$(printf '%s\n' "${times[@]}" | sort -n | sed -n 11p)"
first="${times[0]}"
echo "top-100 query over $records records: first $(awk "BEGIN {print $first * 1000}") ms, median of 21 $(awk "BEGIN {print $median * 1000}") ms"
report "GET top 100 of $records" \
    "$(wrk -t2 -c8 -d"${seconds}s" --latency "$url/LB_TopScores.json?auth=$token&orderBy=%22score%22&limitToLast=100")"
echo "server RSS after the queries: $(rss)"
exit $status
