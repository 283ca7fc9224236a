#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHANGMAN_BUILD_TESTS=OFF \
    -DHANGMAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target hangman
exec "$root/build/release/app/hangman" "$@"
