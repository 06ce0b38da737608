#!/usr/bin/env bash
# The README's test command: installs what is missing, builds the release and the sanitizer
# configurations, and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for preset in release sanitize; do
  echo "== $preset: build"
  bash scripts/build.sh "$preset"
  echo "== $preset: test"
  ctest --preset "$preset" -j "$(nproc)"
done
bash scripts/check-static.sh
