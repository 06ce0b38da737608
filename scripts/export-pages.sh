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

# The program's binary, the folder it must run in ("" for any) and its cycle of presents and
# waits, from the program table the build writes.
field() {
  awk -F'\t' -v name="$program" -v column="$1" '$1 == name { print $column }' \
    build/release/programs.tsv
}
kind=$(field 2)
binary=$(field 3)
run_dir=$(field 4)
cycle=$(field 5)
if [ "$kind" != window ]; then
  echo "export-pages: $program is not a window program of the build's table" >&2
  exit 1
fi
waits=${cycle//[!w]/}
script=$(printf 'key,%.0s' $(seq "${#waits}"))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pages are written by the page-capture tool, which answers every wait with a key press;
# a program that may run anywhere runs in an empty folder.
build/release/tools/page_capture/page_capture --out "$out" --script "${script%,}" \
  --cwd "${run_dir:-$work}" -- "$binary" \
  >/dev/null 2>&1 || { echo "export-pages: $program did not run to its end" >&2; exit 1; }
ls "$out"/page-*.png
