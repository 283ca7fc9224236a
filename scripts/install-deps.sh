#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and test, when any is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libsqlite3-dev libicu-dev nlohmann-json3-dev libsimdjson-dev
    libcurl4-openssl-dev libcpp-httplib-dev libssl-dev wrk
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-gfx-dev fonts-dejavu-core
    libpng-dev
    xvfb xdotool xclip imagemagick x11-utils sqlite3
    zlib1g-dev desktop-file-utils appstream
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# sudo resets the environment, so the setting that keeps apt from asking questions is passed
# on the command line, where it reaches apt whether or not sudo is needed.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then apt=(sudo "${apt[@]}"); fi
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
