#!/usr/bin/env bash
# The benchmark command: builds the release configuration and prints each measured figure beside
# its floor, with the ratio. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release >/dev/null
echo "== raster operations (ns per pixel against a plain store loop)"
build/release/bench/raster_bench --benchmark_min_time=0.5 | sed -n '/^raster operation/,$p'
