#!/usr/bin/env bash
# Prints which SDL 1.2 the system builds and runs the programs on: "classic" (SDL 1.2.15 itself)
# or "sdl12-compat" (the SDL 1.2 API over SDL2, Debian's SDL 1.2 from Debian 13 on). sdl12-compat
# gives its pkg-config file a name of its own, and its version goes on from 1.2.50.
set -euo pipefail
if pkg-config --exists sdl12_compat || pkg-config --atleast-version=1.2.50 sdl; then
  echo sdl12-compat
else
  echo classic
fi
