#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitizer build (scripts/sanitize-build.sh, clang with
# AddressSanitizer and UBSan, shared with scripts/test.sh --sanitize) for a short fixed time from
# its seeds in fuzz/corpus/, as many at once as the machine has cores.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (10 by default; 0 only builds)
# New inputs found along the way go to build/sanitize/corpus/, never into the repository; a crash
# leaves its input in build/sanitize/crashes/ and fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/sanitize"
seconds="${1:-10}"

"$root/scripts/sanitize-build.sh"
[ "$seconds" = 0 ] && exit 0

# The readers that write files flush them to disk; on a memory file system that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

mkdir -p "$build/crashes"
# One target: its log in build/sanitize/fuzz_<target>.log, a line of outcome, exit 1 on a crash.
fuzz_one() {
    local seeds="$1" target log runs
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
        return 1
    fi
}
export -f fuzz_one
export build seconds
# xargs exits non-zero when any target failed; every target still runs.
if ! printf '%s\0' "$root"/fuzz/corpus/*/ |
    xargs -0 -n 1 -P "$(nproc)" bash -c 'fuzz_one "$1"' fuzz_one; then
    echo "a fuzz target failed: its input is in $build/crashes/"
    exit 1
fi
