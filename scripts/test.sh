#!/usr/bin/env bash
# The README's test command: installs what is missing, builds the release and the sanitizer
# configurations, checks the sources, and runs every test in both configurations.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
echo "== release: build"
bash scripts/build.sh release
echo "== static checks"
bash scripts/check-static.sh
for preset in release sanitize; do
  if [ "$preset" != release ]; then
    echo "== $preset: build"
    bash scripts/build.sh "$preset"
  fi
  echo "== $preset: test"
  ctest --preset "$preset" -j "$(nproc)"
done
echo "== web: build and browser test"
bash scripts/test-web.sh
