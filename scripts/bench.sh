#!/usr/bin/env bash
# The benchmark command: builds what the benchmarks need in the bench configuration (optimised
# like release, with the benchmarks and without the tests, in build/bench) and prints each
# measured figure beside its floor, with the ratio and the goal. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh bench
bash scripts/sdl12-compat.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target benchmarks -j "$(nproc)" >/dev/null
python3 bench/bench.py build/bench/bench/suite.json --sdl12-compat-lib build/sdl12-compat/lib "$@"
