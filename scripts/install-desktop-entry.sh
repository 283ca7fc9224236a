#!/usr/bin/env bash
# Installs the desktop entry for this user, so that hangman:// links open the game:
#   scripts/install-desktop-entry.sh [path to the hangman executable]
# The entry runs the given executable (by default the one on PATH, else the one scripts/play.sh
# builds in build/release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$(command -v hangman || echo "$root/build/release/app/hangman")}"
if [ ! -x "$binary" ]; then
    echo "install-desktop-entry: no hangman executable at $binary; pass its path" >&2
    exit 1
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
# The path is quoted for the desktop entry's Exec line (a space in it must not split it).
escaped="${binary//\\/\\\\\\\\}"
escaped="${escaped//\"/\\\\\"}"
sed "s|^Exec=hangman %u|Exec=\"$escaped\" %u|" "$root/assets/hangman.desktop" >"$apps/hangman.desktop"
if command -v update-desktop-database >/dev/null; then update-desktop-database "$apps" || true; fi
if command -v xdg-mime >/dev/null; then
    xdg-mime default hangman.desktop x-scheme-handler/hangman
else
    echo "install-desktop-entry: xdg-mime is missing; hangman:// links will not open the game" >&2
fi
echo "Installed $apps/hangman.desktop for $binary"
