#!/usr/bin/env bash
# Runs one window program with no window and writes each page it presents as a PNG file:
#   bash scripts/export-pages.sh PROGRAM FOLDER
# PROGRAM is totient_plot, matrix_powers or residue_diagram. The folder is created if needed and
# receives page-001.png, page-002.png, ... in the order the program presents them.
set -euo pipefail

usage() {
  echo "usage: bash scripts/export-pages.sh totient_plot|matrix_powers|residue_diagram FOLDER"
}
if [ $# -ne 2 ]; then
  usage >&2
  exit 2
fi
program=$1
case "$program" in
  totient_plot | matrix_powers | residue_diagram) ;;
  -h | --help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac
mkdir -p -- "$2"
out=$(cd -- "$2" && pwd)

cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release >/dev/null
binary=$PWD/build/release/programs/$program/$program

# The pages are written by the capture harness, which answers every wait with a key press; the
# program runs in its build folder, where residue_diagram finds its font.
build/release/tests/capture/page_capture --out "$out" --cwd "$(dirname "$binary")" -- "$binary" \
  >/dev/null 2>&1 || { echo "export-pages: $program did not run to its end" >&2; exit 1; }
ls "$out"/page-*.png
