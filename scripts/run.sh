#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the release configuration and runs
# the whole suite as a guided demo: the three console programs, then the three window programs
# when there is a display to open their windows on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Without -Werror: a newer compiler's new warning must not stop the demo.
bash scripts/build.sh release -DDEMOS_WARNINGS_AS_ERRORS=OFF >/dev/null
source scripts/program-table.sh

say() {
  if [ -t 1 ]; then
    printf '\n\033[1m==> %s\033[0m\n' "$*"
  else
    printf '\n==> %s\n' "$*"
  fi
}

say "crt_solve: four congruences solved by the Chinese remainder theorem. Press Enter to go on."
run_program crt_solve
say "crt_factorial: 11! rebuilt from its residues modulo 3 to 23. Press Enter to go on."
run_program crt_factorial
say "crt_factorial_real: 8! rebuilt in floating point from 71, 73, 79, 83. Press Enter to go on."
run_program crt_factorial_real
echo

if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  say "No display here (DISPLAY is '${DISPLAY:-}'), so the three window programs are not shown."
  echo "    Their pages can be exported as PNG files instead: bash scripts/export-pages.sh --help"
  exit 0
fi

say "totient_plot: phi(n), then its running sum. One key (or closing the window) for each page."
echo "    It prints the factorisation of every n from 2 to 100 as pairs (prime exponent):"
run_program totient_plot
echo
say "matrix_powers: the powers of A modulo 6 up to A^80 = I. Two keys end it."
run_program matrix_powers
say "residue_diagram: the residues modulo 12 as pairs modulo 4 and 3. One key ends it."
run_program residue_diagram
say "That was the whole suite."
