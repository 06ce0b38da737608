#!/usr/bin/env bash
# The README's test command: installs what is missing, builds the release and the sanitizer
# configurations, checks the sources, and runs every test in both configurations, first on the
# classic SDL 1.2 that the system has, then again on sdl12-compat (unpacked into build/ by
# scripts/sdl12-compat.sh): compat-release is built against compat's headers, compat-sanitize
# runs the sanitizer build with compat's library. After the release tests it fuzzes the font
# check for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/sdl12-compat.sh
echo "== release: build"
bash scripts/build.sh release
echo "== static checks"
bash scripts/check-static.sh
declare -A built=([release]=1)
# Each lane as test-preset:build-preset.
for lane in release:release sanitize:sanitize compat-release:compat-release \
            compat-sanitize:sanitize; do
  tests=${lane%%:*}
  build=${lane#*:}
  if [ -z "${built[$build]:-}" ]; then
    echo "== $build: build"
    bash scripts/build.sh "$build"
    built[$build]=1
  fi
  echo "== $tests: test"
  ctest --preset "$tests" -j "$(nproc)"
  if [ "$tests" = release ]; then
    bash scripts/fuzz-font.sh 60
  fi
done
echo "== web: build and browser test"
bash scripts/test-web.sh
