#!/usr/bin/env bash
# The export command as a user types it, from a folder of the test's own: its help, odd folder
# names, CDPATH, a folder that cannot be made, and one that already holds pages.
#   export_pages_test.sh SOURCE_DIR
set -uo pipefail
export_pages="$1/scripts/export-pages.sh"
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
cd "$work"
failures=0
check() {  # check WHAT CONDITION...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}
# The names in folder $1, one a line, in order.
listing() { (cd -- "$1" && ls -A); }
two_pages=$'page-001.png\npage-002.png'

for flag in --help -h; do
  out=$(bash "$export_pages" "$flag" 2>"$work/err"); status=$?
  check "$flag exits 0" [ "$status" -eq 0 ]
  check "$flag prints the usage on standard output" [ "${out#usage: }" != "$out" ]
  check "$flag prints nothing on standard error" [ ! -s "$work/err" ]
done

# "-" is a folder name here, not the previous folder.
mkdir "$work/from" && cd "$work/from"
bash "$export_pages" totient_plot - >/dev/null 2>"$work/err"; status=$?
check "folder '-': exit 0 ($(cat "$work/err"))" [ "$status" -eq 0 ]
check "folder '-' holds the two pages and nothing else" [ "$(listing ./-)" = "$two_pages" ]
check "nothing else is written beside it" [ "$(listing .)" = "-" ]

# A relative name is not looked up in CDPATH.
mkdir -p "$work/elsewhere/slides" "$work/here" && cd "$work/here"
CDPATH="$work/elsewhere" bash "$export_pages" totient_plot slides >/dev/null 2>"$work/err"
status=$?
check "CDPATH: exit 0 ($(cat "$work/err"))" [ "$status" -eq 0 ]
check "CDPATH: the pages are in ./slides" [ "$(listing slides)" = "$two_pages" ]
check "CDPATH: nothing went to CDPATH's slides" [ -z "$(listing "$work/elsewhere/slides")" ]
cd "$work"

# Pages already there are neither replaced nor removed.
mkdir "$work/kept" && echo mine >"$work/kept/page-001.png"
bash "$export_pages" totient_plot kept >/dev/null 2>"$work/err"; status=$?
check "earlier pages: exit 1" [ "$status" -eq 1 ]
check "earlier pages: says why" grep -q "already holds pages" "$work/err"
check "earlier pages: the folder is as it was" [ "$(listing kept)" = "page-001.png" ]
check "earlier pages: the page is untouched" [ "$(cat kept/page-001.png)" = mine ]

# A folder that cannot be made under a plain file.
touch "$work/plain"
bash "$export_pages" totient_plot plain/pages >/dev/null 2>"$work/err"; status=$?
check "unwritable folder: exit 1" [ "$status" -eq 1 ]
check "unwritable folder: says why" grep -q "Not a directory" "$work/err"

exit $((failures > 0))
