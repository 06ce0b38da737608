#!/usr/bin/env bash
# Fuzzes residue_diagram's font check together with SDL_ttf's open, measure and render, then
# replays the corpus it grew under valgrind's memcheck, which sees inside SDL_ttf and FreeType:
#   bash scripts/fuzz-font.sh SECONDS [WORKERS [CORPUS]]
# The corpus starts from the font the release build places as times.ttf; it lives in a temporary
# folder unless CORPUS names one to keep. Needs a release build, clang and libclang-rt-dev.
# The fuzz target is built by the project's own build, in build/fuzz with clang (DEMOS_FUZZ), so
# that its sources and include folders are the build's.
set -euo pipefail
seconds=${1:?usage: bash scripts/fuzz-font.sh SECONDS [WORKERS [CORPUS]]}
workers=${2:-1}
cd "$(dirname "$0")/.."
font=build/release/programs/residue_diagram/times.ttf
replay=build/release/programs/residue_diagram/font_fuzz_replay
[ -f "$font" ] && [ -x "$replay" ] || { echo "fuzz-font: build the release configuration first" >&2; exit 2; }

out=build/fuzz
mkdir -p "$out"
cmake -S . -B "$out/build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE= "-DCMAKE_C_FLAGS=-O1 -g" "-DCMAKE_CXX_FLAGS=-O1 -g" -DDEMOS_FUZZ=ON \
  -DDEMOS_TESTS=OFF -DDEMOS_PAGE_CAPTURE=OFF >/dev/null
cmake --build "$out/build" --target font_fuzz -j "$(nproc)" >/dev/null
fuzzer=$out/build/programs/residue_diagram/font_fuzz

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
  "$fuzzer" -fork="$workers" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$out/" "$corpus" >"$log" 2>&1 || status=$?
else
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$out/" "$corpus" >"$log" 2>&1 || status=$?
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
