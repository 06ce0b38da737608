#!/usr/bin/env bash
# The README's export command: installs what is missing, builds the release configuration, and
# runs one window program with no window, writing each page it presents as a PNG file:
#   bash scripts/export-pages.sh PROGRAM FOLDER [-- NUMBERS...]
# The export itself is scripts/export-built-pages.sh, run on build/release.
set -euo pipefail
root=$(CDPATH='' cd -P -- "$(dirname -- "$0")/.." && pwd)

usage() {
  local windows=""
  if [ -r "$root/build/release/programs.tsv" ]; then
    windows=$(export PROGRAM_TABLE=$root/build/release/programs.tsv &&
      source "$root/scripts/program-table.sh" && programs_of_kind window | paste -sd '|' -)
  fi
  cat <<TEXT
usage: bash scripts/export-pages.sh PROGRAM FOLDER [-- NUMBERS...]
Runs the window program PROGRAM with no window, answering each of its waits with a key press,
and writes the pages it presents into FOLDER as page-001.png, page-002.png, ... in the order it
presents them, and nothing else; prints the path of each page it wrote.
PROGRAM is one of the window programs of the build's program table (build/release/programs.tsv)${windows:+:
  $windows}
FOLDER is created if needed. A folder that already holds such pages is refused, and so is one
that another export is filling at the same time: no file in it is ever replaced. A run that fails
leaves the folder as it found it. The release configuration is built first if it is not up to
date, and missing packages are installed.
With NUMBERS the pages are those of PROGRAM's explorer run with them (nt-explore PROGRAM NUMBERS,
see nt-explore --help), one for each page it presents. Numbers it refuses end the export before
anything is written, with its line saying why and exit status 2.
TEXT
}
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
esac
if [ $# -lt 2 ] || { [ $# -gt 2 ] && { [ "$3" != -- ] || [ $# -lt 4 ]; }; }; then
  usage >&2
  exit 2
fi

(cd -- "$root" && bash scripts/install-deps.sh run && bash scripts/build.sh release >/dev/null)
exec bash "$root/scripts/export-built-pages.sh" "$root/build/release" "$@"
