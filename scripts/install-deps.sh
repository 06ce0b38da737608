#!/usr/bin/env bash
# Installs, through apt-get, only the Debian packages of this list that are not installed yet.
# Runs as root, or through sudo for a normal user. Needs no network when nothing is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  googletest libgtest-dev libbenchmark-dev
  libsdl1.2-dev libsdl-ttf2.0-dev libfreetype-dev libpng-dev libx11-dev
  libsdl2-2.0-0
  fonts-liberation
  xvfb xauth xdotool imagemagick
  valgrind clang-tidy clang-format cppcheck python3
  clang-14 libclang-rt-14-dev
  emscripten nodejs dpkg-dev chromium
)
# npm installs the browser test's driver. A node that did not come from Debian brings its own npm,
# and Debian's npm would not go with it.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

# What is installed, by name and by what each installed package provides: dpkg-query reports a
# name that is only provided as not installed, and libsdl1.2-dev is provided by
# libsdl1.2-compat-dev where sdl12-compat is the system's SDL 1.2.
declare -A present=()
while read -r name; do
  present[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' |
  awk -F'|' '$1 ~ /^ii/ {
    print $2
    n = split($3, provided, ",")
    for (i = 1; i <= n; i++) {
      name = provided[i]
      sub(/^ +/, "", name)
      sub(/[ (].*/, "", name)
      if (name != "") print name
    }
  }')
missing=()
for p in "${packages[@]}"; do
  [ -n "${present[$p]:-}" ] || missing+=("$p")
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
