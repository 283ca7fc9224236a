#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build/sanitize: the game, the app, the tests and the libFuzzer targets, in one build that
# scripts/test.sh --sanitize tests and scripts/fuzz.sh fuzzes (and CI knows the code compiles
# with both compilers). -O1 with line tables: the sanitized tests run several times faster than
# at -O0 and a report still names file and line; assertions stay on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/sanitize"
optimise="-O1 -gline-tables-only"
"$root/scripts/install-deps.sh"
# A folder configured by gcc (as this build once was) keeps its compiler: start it again.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$build/CMakeCache.txt"; then
    echo "build/sanitize was configured with another compiler: configuring it afresh with clang"
    rm -rf "$build"
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$optimise" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$optimise" \
    -DHANGMAN_SANITIZE=ON -DHANGMAN_FUZZ=ON -DHANGMAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
