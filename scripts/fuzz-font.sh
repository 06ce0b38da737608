#!/usr/bin/env bash
# Fuzzes residue_diagram's font check together with SDL_ttf's open, measure and render, then
# replays the corpus it grew under valgrind's memcheck, which sees inside SDL_ttf and FreeType:
#   bash scripts/fuzz-font.sh SECONDS [WORKERS [CORPUS]]
# The corpus starts from the font the release build places as times.ttf; it lives in a temporary
# folder unless CORPUS names one to keep. Needs a release build, clang and libclang-rt-dev.
set -euo pipefail
seconds=${1:?usage: bash scripts/fuzz-font.sh SECONDS [WORKERS [CORPUS]]}
workers=${2:-1}
cd "$(dirname "$0")/.."
font=build/release/programs/residue_diagram/times.ttf
replay=build/release/programs/residue_diagram/font_fuzz_replay
[ -f "$font" ] && [ -x "$replay" ] || { echo "fuzz-font: build the release configuration first" >&2; exit 2; }

out=build/fuzz
mkdir -p "$out"
sources=(programs/residue_diagram/tests/font_fuzz_target.cpp programs/residue_diagram/font_check.cpp
         programs/residue_diagram/font_file.cpp programs/residue_diagram/diagram.cpp
         lib/raster/src/surface.cpp)
# shellcheck disable=SC2046 # pkg-config's flags are meant to be split
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I programs/residue_diagram -I lib/raster/include $(pkg-config --cflags SDL_ttf sdl) \
  "${sources[@]}" $(pkg-config --libs SDL_ttf sdl) -o "$out/font_fuzz"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ $# -ge 3 ]; then
  corpus=$3
  mkdir -p "$corpus"
else
  corpus=$scratch/corpus
  mkdir "$corpus"
fi
cp "$font" "$corpus/seed-times.ttf"

# libFuzzer's log is kept, in build/fuzz, only when it found something.
log=$scratch/fuzz.log
echo "== font fuzz: $seconds s, $workers worker(s)"
status=0
if [ "$workers" -gt 1 ]; then
  "$out/font_fuzz" -fork="$workers" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$out/" "$corpus" >"$log" 2>&1 || status=$?
else
  "$out/font_fuzz" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$out/" "$corpus" >"$log" 2>&1 || status=$?
fi
grep -E '^#[0-9]+ *(DONE|pulse)|^Done|INFO: fuzzed' "$log" | tail -3 || true
if [ "$status" -ne 0 ]; then
  cp "$log" "$out/fuzz.log"
  tail -40 "$log"
  echo "fuzz-font: the fuzzer found a fault (status $status): $out/fuzz.log, and the input in $out/" >&2
  exit 1
fi

echo "== font fuzz corpus under memcheck: $(find "$corpus" -type f | wc -l) inputs"
find "$corpus" -type f -print0 | xargs -0 valgrind --quiet --error-exitcode=1 --leak-check=full \
  --errors-for-leak-kinds=definite "$replay"
