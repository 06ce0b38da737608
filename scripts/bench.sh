#!/usr/bin/env bash
# The benchmark command: builds what the benchmarks need in the release configuration and prints
# each measured figure beside its floor, with the ratio and the goal. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/sdl12-compat.sh
cmake --preset release >/dev/null
cmake --build --preset release --target benchmarks -j "$(nproc)" >/dev/null
python3 bench/bench.py build/release/bench/suite.json --sdl12-compat-lib build/sdl12-compat/lib "$@"
