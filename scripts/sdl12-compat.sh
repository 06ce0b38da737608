#!/usr/bin/env bash
# Unpacks Debian's sdl12-compat (the SDL 1.2 API over SDL2) into build/sdl12-compat, without
# installing it: its packages conflict with the classic SDL 1.2 that the system keeps. Afterwards
#   build/sdl12-compat/lib        holds its libSDL-1.2.so.0, for LD_LIBRARY_PATH
#   build/sdl12-compat/root       is a root for PKG_CONFIG_SYSROOT_DIR, to build against its headers
#   build/sdl12-compat/pkgconfig  holds its sdl.pc and sdl12_compat.pc, for PKG_CONFIG_PATH
# Does nothing, and needs no network, once the tree is there. SDL2 itself comes from the system's
# libsdl2-2.0-0 (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

dest=build/sdl12-compat
done_mark=$dest/root/.unpacked
[ -f "$done_mark" ] && exit 0

multiarch=$(gcc -print-multiarch)
packages=(libsdl1.2-compat libsdl1.2-compat-shim libsdl1.2-compat-dev)

rm -rf "$dest"
mkdir -p "$dest/debs" "$dest/root"
# As root, apt-get warns that it downloads without its _apt sandbox user, who cannot write into
# the folder; it downloads all the same.
if ! (cd "$dest/debs" && apt-get download -q "${packages[@]}"); then
  # A machine whose package lists are missing or older than the archive.
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  "${as_root[@]}" apt-get update -q
  (cd "$dest/debs" && apt-get download -q "${packages[@]}")
fi
for deb in "$dest"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dest/root"
done

libdir=$dest/root/usr/lib/$multiarch
# The shim's libSDL-1.2.so.0 leads to compat's library; check that the chain is whole.
if [ ! -e "$libdir/libSDL-1.2.so.0" ] || [ ! -e "$libdir/libSDL.so" ]; then
  echo "sdl12-compat.sh: the unpacked packages hold no usable libSDL-1.2.so.0 in $libdir" >&2
  exit 1
fi
# SDL_ttf's header lies beside SDL's on a system with sdl12-compat installed; SDL_ttf's
# pkg-config file names only that folder, which the root now stands in for.
ln -s /usr/include/SDL/SDL_ttf.h "$dest/root/usr/include/SDL/SDL_ttf.h"
ln -s "root/usr/lib/$multiarch" "$dest/lib"
ln -s "root/usr/lib/$multiarch/pkgconfig" "$dest/pkgconfig"
dpkg-deb -f "$dest"/debs/libsdl1.2-compat_*.deb Version >"$done_mark"
echo "sdl12-compat $(cat "$done_mark") unpacked into $dest"
