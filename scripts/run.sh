#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the release configuration and runs
# the suite, one program after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release >/dev/null
bin=build/release/programs

for program in crt_solve crt_factorial crt_factorial_real; do
  printf '\n==> %s (press Enter to go on)\n' "$program"
  "$bin/$program/$program"
  printf '\n'
done
