#!/usr/bin/env bash
# Installs, through apt-get, the Debian packages of the named sets that are not installed yet:
#   bash scripts/install-deps.sh SET...
#   run    building and running the programs, installing them, exporting their pages
#   web    building the web suite and serving it
#   bench  the benchmarks
#   deb    making the Debian package (scripts/package-deb.sh)
#   test   every test of the test command (the other sets included)
# Runs as root, or through sudo for a normal user. Needs no network when nothing is missing.
# The same names serve Debian 12 and Debian 13: where a package's name carries a version that
# differs between releases (clang's), the unversioned name Debian keeps for its default is used.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: bash scripts/install-deps.sh run|web|bench|deb|test..." >&2
  exit 2
fi

# A compiler, CMake, pkg-config, SDL 1.2 and SDL_ttf, libpng for the page-capture tool that the
# export command runs, xdotool with which the run command looks for a display, the font of
# residue_diagram, and gettext, whose msgfmt makes nt-explore's catalogs (xgettext and msgcmp,
# from the same package, check them in the tests).
run_set=(g++ cmake make pkg-config libsdl1.2-dev libsdl-ttf2.0-dev libpng-dev fonts-liberation
         xdotool gettext)
# emscripten, apt-get source's dpkg-dev for FreeType's source, python3 for the build's tools and
# the local web server, and brotli for the site's compressed copies (gzip is always there).
web_set=(emscripten nodejs dpkg-dev python3 brotli)
# Debian's packaging tools (dpkg-buildpackage checks for build-essential), and scdoc for the
# manual pages.
deb_set=(build-essential debhelper dpkg-dev scdoc)
# callgrind, a display to open windows on, and the floor programs' benchmark library.
bench_set=(valgrind xvfb xauth libbenchmark-dev python3)
# libsdl2-2.0-0: where the system's SDL 1.2 is classic, the tests run a second time on an
# unpacked sdl12-compat (scripts/sdl12-compat.sh), which runs on SDL2. locales: the sources from
# which the tests make a French locale, to run nt-explore under LANG=fr_FR.UTF-8.
test_set=(googletest libgtest-dev libfreetype-dev libx11-dev libsdl2-2.0-0 xvfb xauth imagemagick
          valgrind clang-tidy clang-format cppcheck clang libclang-rt-dev chromium debootstrap
          lintian man-db desktop-file-utils appstream locales)

packages=()
for set in "$@"; do
  case "$set" in
    run) packages+=("${run_set[@]}") ;;
    web) packages+=("${run_set[@]}" "${web_set[@]}") ;;
    bench) packages+=("${run_set[@]}" "${bench_set[@]}") ;;
    deb) packages+=("${run_set[@]}" "${deb_set[@]}") ;;
    test) packages+=("${run_set[@]}" "${web_set[@]}" "${bench_set[@]}" "${deb_set[@]}"
                     "${test_set[@]}") ;;
    *) echo "install-deps.sh: no set named '$set' (run, web, bench, deb, test)" >&2; exit 2 ;;
  esac
done
# The browser test installs its driver with npm. A node that did not come from Debian brings its
# own npm, and Debian's npm would not go with it.
case " $* " in
  *" test "*) command -v npm >/dev/null 2>&1 || packages+=(npm) ;;
esac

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
declare -A wanted=()
missing=()
for p in "${packages[@]}"; do
  [ -n "${wanted[$p]:-}" ] && continue
  wanted[$p]=1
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
