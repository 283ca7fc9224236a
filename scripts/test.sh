#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite through CTest.
# With --sanitize: the clang build with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/sanitize-build.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/test"
if [ "${1:-}" = "--sanitize" ]; then
    build="$root/build/sanitize"
    "$root/scripts/sanitize-build.sh"
    # What the system's own libraries keep until exit is not the game's leak (see the file).
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
    # The kill tests' full runs are the ordinary build's; here fewer kills of the slower binary.
    export HANGMAN_GAME_KILLS="${HANGMAN_GAME_KILLS:-20}" HANGMAN_CRASH_KILLS="${HANGMAN_CRASH_KILLS:-20}"
else
    "$root/scripts/install-deps.sh"
    # Line tables and function names are enough for a failing test's backtrace, and build a
    # sixth faster than full debug information (configure build/test again with -g to step through).
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
    cmake --build "$build"
fi
skip=()
# Under the sanitizers two windowed end-to-end scripts run the real binary (four wins to the
# chest, and two players on a real leaderboard server); the others drive the same binary through
# more screens and run in the ordinary build.
if [ "${1:-}" = "--sanitize" ]; then skip=(-E "^windowed_(back|categories|links|german|keys|settings|remote)$"); fi
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "${skip[@]}"
