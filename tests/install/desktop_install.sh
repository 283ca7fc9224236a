#!/usr/bin/env bash
# The game installed like a desktop program: `cmake --install` of the build into a fresh prefix
# puts the game and its server in bin/, the assets in share/hangman, the desktop entry (which
# opens hangman:// links), the icon at every size and the AppStream metainfo in their XDG places;
# the desktop tools accept the entry and the metainfo; and the installed game, started from the
# prefix in a folder with no assets of its own, finds its assets and its server and plays a line
# in the terminal.
# Usage: desktop_install.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$prefix" "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
id=net.hangmanwords.Hangman

for f in bin/hangman bin/hangman-server; do
    [ -x "$prefix/$f" ] || fail "no executable $f"
done
[ -f "$prefix/share/hangman/assets/Localization/en.json" ] || fail "no assets under share/hangman"

entry="$prefix/share/applications/$id.desktop"
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry"
grep -qx 'MimeType=x-scheme-handler/hangman;' "$entry" || fail "the entry does not take hangman:// links"
grep -qx "Exec=\"$prefix/bin/hangman\" %u" "$entry" || fail "the entry does not run the installed game with the link: $(grep ^Exec= "$entry")"
grep -qx "Icon=$id" "$entry" || fail "the entry names no icon of ours"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the entry"

for size in 16 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon is $(identify -format '%wx%h' "$icon")"
    # Drawn, not blank: the paper, the pencil and the orange are all there.
    [ "$(convert "$icon" -format %k info:)" -gt 3 ] || fail "the ${size}px icon is nearly blank"
done

# From a folder with no assets, on a fresh data folder, with the test's own port.
cd "$work"
printf 'e\nquit\n' | HOME="$work" XDG_DATA_HOME="$work/data" timeout 30 "$prefix/bin/hangman" \
    --headless --data-dir "$work/data" >"$work/play.log" 2>&1 || fail "the installed game failed: $(tail -5 "$work/play.log")"
grep -q '^Clue: ' "$work/play.log" || fail "the installed game showed no round: $(tail -5 "$work/play.log")"
grep -q 'Tries [0-9]' "$work/play.log" || fail "the installed game showed no status line"
! grep -q 'no assets folder\|No puzzles' "$work/play.log" || fail "the installed game did not find its assets"
! grep -q 'no hangman-server at' "$work/play.log" || fail "the installed game did not find its server"
echo "desktop install: ok"
