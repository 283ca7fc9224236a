#!/usr/bin/env bash
# Builds the game, the app and the fuzz targets with clang (so CI knows the code compiles with both
# compilers) with AddressSanitizer and UBSan into build/fuzz, and runs every libFuzzer target for a
# short fixed time from its seeds in fuzz/corpus/. HANGMAN_FUZZ_ALL=1 also builds the tests and
# benchmarks with clang (they are not run here).
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (10 by default; 0 only builds)
# New inputs found along the way go to build/fuzz/corpus/, never into the repository; a crash
# leaves its input in build/fuzz/crashes/ and fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
seconds="${1:-10}"
all=OFF
[ "${HANGMAN_FUZZ_ALL:-0}" = 1 ] && all=ON

"$root/scripts/install-deps.sh"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHANGMAN_FUZZ=ON -DHANGMAN_BUILD_TESTS="$all" -DHANGMAN_BUILD_BENCH="$all" >/dev/null
cmake --build "$build"
[ "$seconds" = 0 ] && exit 0

# The readers that write files flush them to disk; on a memory file system that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

mkdir -p "$build/crashes"
failed=()
for seeds in "$root"/fuzz/corpus/*/; do
    target="$(basename "$seeds")"
    mkdir -p "$build/corpus/$target"
    log="$build/fuzz_$target.log"
    if "$build/fuzz/fuzz_$target" -max_len=262144 -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
        "$build/corpus/$target" "$seeds" >"$log" 2>&1; then
        runs="$(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
        echo "fuzz_$target: $runs inputs, no crash"
    else
        echo "fuzz_$target: FAILED, see $log"
        tail -n 30 "$log"
        failed+=("$target")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets that failed: ${failed[*]}"; exit 1; }
