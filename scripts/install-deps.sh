#!/usr/bin/env bash
# Installs, through apt-get, only the Debian packages of this list that are not installed yet.
# Runs as root, or through sudo for a normal user. Needs no network when nothing is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  googletest libgtest-dev libbenchmark-dev
  libsdl1.2-dev libsdl-ttf2.0-dev libfreetype-dev libpng-dev libx11-dev
  fonts-liberation
  xvfb xauth xdotool imagemagick
  valgrind clang-tidy clang-format cppcheck python3
  emscripten nodejs dpkg-dev chromium
)
# npm installs the browser test's driver. A node that did not come from Debian brings its own npm,
# and Debian's npm would not go with it.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
