#!/usr/bin/env bash
# Configures and builds one preset (release, sanitize or compat-release) in build/<preset>; any
# further arguments go to the configure step (e.g. -DDEMOS_WARNINGS_AS_ERRORS=OFF).
set -euo pipefail
preset=${1:-release}
shift || true
cd "$(dirname "$0")/.."
if [ "$preset" = compat-release ]; then
  bash scripts/sdl12-compat.sh
fi
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
