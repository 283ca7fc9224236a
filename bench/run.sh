#!/usr/bin/env bash
# Builds the benchmarks and the game in Release in their own folder and runs every benchmark:
# puzzle_bench (extra arguments go to it, e.g. --benchmark_filter=RoundStart), the launch frames
# and language switch of language_bench, the list view's list_bench, the online board's
# board_bench, the analytics sink's analytics_bench, the whole-process figures of
# process_bench.sh, the launch with a slow remote settings server of remote_launch_bench.sh,
# and the leaderboard server's load and big-board figures of server/server_bench.sh. Exits 1
# when any of them breaks its budget.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HANGMAN_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHANGMAN_BUILD_BENCH=ON >/dev/null
ninja -C "$build" puzzle_bench language_bench list_bench link_bench board_bench analytics_bench hangman hangman-server server_seed
status=0
echo "== puzzle_bench"
"$build/bench/puzzle_bench" "$@" || status=1
echo "== language_bench"
"$build/bench/language_bench" || status=1
echo "== list_bench"
"$build/bench/list_bench" || status=1
echo "== link_bench"
"$build/bench/link_bench" || status=1
echo "== board_bench"
"$build/bench/board_bench" || status=1
echo "== analytics_bench"
"$build/bench/analytics_bench" || status=1
echo "== process_bench.sh"
"$root/bench/process_bench.sh" "$build/app/hangman" || status=1
echo "== remote_launch_bench.sh"
"$root/bench/remote_launch_bench.sh" "$build/app/hangman" || status=1
echo "== server/server_bench.sh"
"$root/bench/server/server_bench.sh" "$build/app/hangman-server" "$build/bench/server_seed" || status=1
exit $status
