#!/usr/bin/env bash
# Runs one window program with no window and writes each page it presents as a PNG file:
#   bash scripts/export-pages.sh PROGRAM FOLDER
# PROGRAM is totient_plot, matrix_powers or residue_diagram. The folder is created if needed and
# receives page-001.png, page-002.png, ... in the order the program presents them, and nothing
# else. A folder that already holds such pages is refused, so that no file is ever replaced.
set -euo pipefail

usage() {
  echo "usage: bash scripts/export-pages.sh totient_plot|matrix_powers|residue_diagram FOLDER"
}
fail() {
  echo "export-pages: $*" >&2
  exit 1
}
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
esac
if [ $# -ne 2 ]; then
  usage >&2
  exit 2
fi
program=$1
case "$program" in
  totient_plot | matrix_powers | residue_diagram) ;;
  *) usage >&2; exit 2 ;;
esac

# The folder as an absolute path, without cd: cd would read "-" as the previous folder and look
# relative names up in CDPATH. The x keeps a line break that may end the name.
mkdir -p -- "$2" || fail "cannot create the folder '$2'"
out=$(realpath -- "$2" && echo x)
out=${out%$'\n'x}
shopt -s nullglob
earlier=("$out"/page-[0-9][0-9][0-9].png)
shopt -u nullglob
if [ ${#earlier[@]} -gt 0 ]; then
  fail "'$2' already holds pages (${earlier[0]##*/} ...); give an empty folder or remove them"
fi
probe=$(mktemp -p "$out" .export-pages-XXXXXX) || fail "cannot write into the folder '$2'"
rm -f -- "$probe"

cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
bash scripts/build.sh release >/dev/null

# The program's binary, the folder it must run in ("" for any) and its cycle of presents and
# waits, from the program table the build writes.
source scripts/program-table.sh
kind=$(program_field "$program" 2)
binary=$(program_field "$program" 3)
run_dir=$(program_field "$program" 4)
cycle=$(program_field "$program" 5)
if [ "$kind" != window ]; then
  fail "$program is not a window program of the build's table"
fi
waits=${cycle//[!w]/}
script=$(printf 'key,%.0s' $(seq "${#waits}"))

# The pages are written by the page-capture tool, which answers every wait with a key press,
# into a folder of its own (beside them it keeps a log); only the pages are moved to the folder.
# A program that may run anywhere runs in an empty folder.
capture=$(mktemp -d)
trap 'rm -rf -- "$capture"' EXIT
errors=$capture/errors.txt
mkdir -- "$capture/run"
build/release/tools/page_capture/page_capture --out "$capture/pages" --script "${script%,}" \
  --cwd "${run_dir:-$capture/run}" -- "$binary" >/dev/null 2>"$errors" ||
  fail "$program did not run to its end: $(tail -n 1 -- "$errors")"
for page in "$capture"/pages/page-*.png; do
  mv -- "$page" "$out/"
  echo "$out/${page##*/}"
done
