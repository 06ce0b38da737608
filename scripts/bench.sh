#!/usr/bin/env bash
# The benchmark command: builds what the benchmarks need in the bench configuration (optimised
# like release, with the benchmarks and without the tests, in build/bench) and prints each
# measured figure beside its floor, with the ratio and the goal; then the web suite's figures in
# headless Chromium (bench/web_bench.mjs, which needs the web build and the release build, made
# here as the browser test makes them). Not part of the tests.
#   bash scripts/bench.sh [ARGUMENTS]   both parts; ARGUMENTS go to bench/bench.py
#   bash scripts/bench.sh --web         the web suite's figures alone
#   bash scripts/bench.sh --no-web      the native figures alone
set -euo pipefail
cd "$(dirname "$0")/.."
native=yes
web=yes
case "${1:-}" in
  --web) native=no; shift ;;
  --no-web) web=no; shift ;;
esac
# The web part runs in the browser test's chromium, with its driver from npm: the test set.
if [ "$web" = yes ]; then
  bash scripts/install-deps.sh bench test
else
  bash scripts/install-deps.sh bench
fi
if [ "$native" = yes ]; then
  bash scripts/sdl12-compat.sh
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target benchmarks -j "$(nproc)" >/dev/null
  python3 bench/bench.py build/bench/bench/suite.json --sdl12-compat-lib build/sdl12-compat/lib "$@"
fi
if [ "$web" = yes ]; then
  bash scripts/web.sh >/dev/null
  bash scripts/build.sh release >/dev/null
  if ! (cd tests/web && npm ls --silent >/dev/null 2>&1); then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
  node bench/web_bench.mjs
fi
