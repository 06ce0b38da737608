#!/usr/bin/env bash
# The export command on an already-built tree, from a folder of the test's own: its help, the
# report of where the pages went, odd folder names, CDPATH, a folder that cannot be made, one that
# already holds pages, numbers the explorer refuses, a full disk, two exports into one folder at
# once, a page that appears while an export runs, and runs that fail with a word and without.
# Each refusal is one line and leaves the folder as it was.
#   export_pages_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build=$2
export_built="$source_dir/scripts/export-built-pages.sh"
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
# Whether file $1 holds exactly one line.
two_pages=$'page-001.png\npage-002.png'
export_pages() { bash "$export_built" "$build" "$@"; }

# The help, which neither installs nor builds.
for flag in --help -h; do
  out=$(bash "$source_dir/scripts/export-pages.sh" "$flag" 2>"$work/err"); status=$?
  check "$flag exits 0" [ "$status" -eq 0 ]
  check "$flag prints the usage on standard output" [ "${out#usage: }" != "$out" ]
  check "$flag names the pages" grep -q "page-001.png, page-002.png" <<<"$out"
  check "$flag says that pages already there are refused" grep -q "already holds such pages is refused" <<<"$out"
  check "$flag prints nothing on standard error" [ ! -s "$work/err" ]
done

# Exported alone, the pages every later export of totient_plot must give.
export_pages totient_plot reference >"$work/out" 2>"$work/err"; status=$?
check "alone: exit 0 ($(cat "$work/err"))" [ "$status" -eq 0 ]
check "alone: the report names the pages where they were put" \
  [ "$(cat "$work/out")" = "$work/reference/page-001.png"$'\n'"$work/reference/page-002.png" ]
check "alone: the folder holds the two pages and nothing else" [ "$(listing reference)" = "$two_pages" ]
same_pages() { cmp -s "$1/page-001.png" reference/page-001.png && cmp -s "$1/page-002.png" reference/page-002.png; }

# "-" is a folder name here, not the previous folder.
mkdir "$work/from" && cd "$work/from"
export_pages totient_plot - >"$work/out" 2>"$work/err"; status=$?
check "folder '-': exit 0 ($(cat "$work/err"))" [ "$status" -eq 0 ]
check "folder '-' holds the two pages and nothing else" [ "$(listing ./-)" = "$two_pages" ]
check "folder '-': the report names them there" [ "$(head -n 1 "$work/out")" = "$work/from/-/page-001.png" ]
check "nothing else is written beside it" [ "$(listing .)" = "-" ]

# A relative name is not looked up in CDPATH.
mkdir -p "$work/elsewhere/slides" "$work/here" && cd "$work/here"
CDPATH="$work/elsewhere" export_pages totient_plot slides >/dev/null 2>"$work/err"
status=$?
check "CDPATH: exit 0 ($(cat "$work/err"))" [ "$status" -eq 0 ]
check "CDPATH: the pages are in ./slides" [ "$(listing slides)" = "$two_pages" ]
check "CDPATH: nothing went to CDPATH's slides" [ -z "$(listing "$work/elsewhere/slides")" ]
cd "$work"

# Refusals: one line on standard error, exit 1, the folder as it was.
refused() {  # refused WHAT REASON FOLDER LISTING PROGRAM
  local what=$1 reason=$2 folder=$3 expected=$4
  export_pages "$5" "$folder" >"$work/out" 2>"$work/err"; status=$?
  check "$what: exit 1" [ "$status" -eq 1 ]
  check "$what: says why ($(cat "$work/err"))" grep -q -- "$reason" "$work/err"
  check "$what: in one line" [ "$(wc -l <"$work/err")" -eq 1 ]
  check "$what: reports no page" [ ! -s "$work/out" ]
  if [ -n "$folder" ] && [ -d "$folder" ]; then
    check "$what: the folder is as it was" [ "$(listing "$folder")" = "$expected" ]
  fi
}
mkdir "$work/kept" && echo mine >"$work/kept/page-001.png"
refused "earlier pages" "already holds pages" kept page-001.png totient_plot
check "earlier pages: the page is untouched" [ "$(cat kept/page-001.png)" = mine ]
mkdir "$work/later" && echo mine >"$work/later/page-002.png"
refused "an earlier second page" "already holds pages" later page-002.png totient_plot
touch "$work/plain"
refused "unwritable folder" "cannot create the folder 'plain/pages': Not a directory" plain/pages "" \
  totient_plot
mkdir "$work/console"
refused "a console program" "'crt_solve' is not a window program" console "" crt_solve

# Numbers the explorer refuses: exit 2 and its one line saying why (not its usage), the folder
# as it was or not made. The capture tool alone leaves its folder as it was too.
mkdir "$work/numbered" && echo mine >"$work/numbered/notes.txt"
for folder in numbered unmade; do
  export_pages totient_plot "$folder" -- 1001 >"$work/out" 2>"$work/err"; status=$?
  check "refused numbers into $folder: exit 2" [ "$status" -eq 2 ]
  check "refused numbers into $folder: the explorer's line ($(head -c 300 "$work/err"))" \
    [ "$(cat "$work/err")" = "nt-explore: totient_plot takes one number N from 2 to 1000" ]
  check "refused numbers into $folder: reports no page" [ ! -s "$work/out" ]
done
check "refused numbers: the folder holds what it held" [ "$(listing numbered)" = notes.txt ]
check "refused numbers: a folder that was not there is not made" [ ! -e unmade ]
mkdir "$work/captured" && echo mine >"$work/captured/page-001.png"
for folder in captured uncaptured; do
  "$build/tools/page_capture/page_capture" --out "$work/$folder" -- "$build/explore/nt-explore" \
    totient_plot 1001 >"$work/out" 2>"$work/err"; status=$?
  check "the capture tool, refused numbers into $folder: exit 2" [ "$status" -eq 2 ]
  check "the capture tool, refused numbers into $folder: the explorer's line first" \
    [ "$(head -n 1 "$work/err")" = "nt-explore: totient_plot takes one number N from 2 to 1000" ]
done
check "the capture tool, refused numbers: the folder holds its page alone" \
  [ "$(listing captured)" = page-001.png ]
check "the capture tool, refused numbers: the page is untouched" \
  [ "$(cat captured/page-001.png 2>&1)" = mine ]
check "the capture tool, refused numbers: a folder that was not there is not made" [ ! -e uncaptured ]

# A capture folder on a full disk: the export says what it could not write. The disk is a small
# memory file system filled up, mounted in a mount namespace of the test's own.
full_disk() {  # full_disk COMMAND...: runs COMMAND with TMPDIR on a full disk
  mkdir -p "$work/full"
  unshare --mount ${namespace_flags[@]+"${namespace_flags[@]}"} sh -c '
    mount -t tmpfs -o size=64k tmpfs "$1" || exit 90
    dd if=/dev/zero of="$1/filler" bs=4096 >/dev/null 2>&1
    shift
    TMPDIR=$0/full exec "$@"' "$work" "$work/full" "$@"
}
namespace_flags=()
if ! unshare --mount true 2>/dev/null; then
  namespace_flags=(--user --map-root-user)
fi
if unshare --mount ${namespace_flags[@]+"${namespace_flags[@]}"} sh -c \
  'mount -t tmpfs tmpfs "$0"' "$work" 2>/dev/null; then
  full_disk bash "$export_built" "$build" totient_plot "$work/on_full" >"$work/out" 2>"$work/err"
  status=$?
  check "full disk: exit 1" [ "$status" -eq 1 ]
  check "full disk: says what could not be written ($(head -c 300 "$work/err"))" \
    grep -q "did not run to its end: .*cannot write .*page-001.png: No space left on device" \
    "$work/err"
  check "full disk: in one line" [ "$(wc -l <"$work/err")" -eq 1 ]
  check "full disk: the folder is not left behind" [ ! -e "$work/on_full" ]
else
  echo "SKIPPED: full disk: no mount namespace can be made here" >&2
fi

# A build of the test's own: the real page-capture tool and totient_plot, and stand-ins for a
# window program that tell the test when they have started and wait for its word before they go
# on as totient_plot, or fail.
fake=$work/build
mkdir -p "$fake/tools/page_capture"
ln -s "$build/tools/page_capture/page_capture" "$fake/tools/page_capture/page_capture"
totient_plot=$(awk -F'\t' '$1 == "totient_plot" { print $3 }' "$build/programs.tsv")
mkfifo "$work/started" "$work/go"
printf '#!/bin/sh\necho started >"%s"\nread word <"%s"\nexec "%s"\n' "$work/started" "$work/go" \
  "$totient_plot" >"$work/held_plot"
printf '#!/bin/sh\necho "held_fails: made to fail by the test" >&2\nexit 3\n' >"$work/fails"
printf '#!/bin/sh\nexit 5\n' >"$work/quiet"
chmod +x "$work/held_plot" "$work/fails" "$work/quiet"
printf 'held_plot\twindow\t%s\t\tpwpw\nfails\twindow\t%s\t\tpwpw\nquiet\twindow\t%s\t\tpw\n' \
  "$work/held_plot" "$work/fails" "$work/quiet" >"$fake/programs.tsv"
# Waits until the held program has started, and lets it go on (the limits only guard against a
# hang when it never started).
until_started() { timeout 120 sh -c 'read line <"$0"' "$work/started"; }
let_go() { timeout 120 sh -c 'echo go >"$0"' "$work/go"; }

# Two exports into one folder: the first holds it from its claim until its program ends; the
# second, started while the first's program runs, is refused and changes nothing. The first then
# puts its pages there, the very ones of an export alone.
mkdir "$work/shared"
bash "$export_built" "$fake" held_plot shared >"$work/first.out" 2>"$work/first.err" &
first=$!
until_started
refused "a second export at the same time" "already holds" shared page-001.png totient_plot
let_go
wait "$first"; status=$?
check "the first export: exit 0 ($(cat "$work/first.err"))" [ "$status" -eq 0 ]
check "the first export: its two pages and nothing else" [ "$(listing shared)" = "$two_pages" ]
check "the first export: the pages of an export alone" same_pages shared

# A page that another puts into the folder while an export runs is neither replaced nor removed;
# the export is refused and removes its own page.
mkdir "$work/raced"
bash "$export_built" "$fake" held_plot raced >"$work/first.out" 2>"$work/first.err" &
first=$!
until_started
echo theirs >"$work/raced/page-002.png"
let_go
wait "$first"; status=$?
check "a page put there meanwhile: exit 1" [ "$status" -eq 1 ]
check "a page put there meanwhile: says why ($(cat "$work/first.err"))" \
  grep -q "already holds page-002.png" "$work/first.err"
check "a page put there meanwhile: in one line" [ "$(wc -l <"$work/first.err")" -eq 1 ]
check "a page put there meanwhile: only that page is left" [ "$(listing raced)" = page-002.png ]
check "a page put there meanwhile: it is untouched" [ "$(cat raced/page-002.png)" = theirs ]

# A run that fails removes what it made, and nothing else: the folder it created, or in a folder
# that was there, its claimed page.
mkdir "$work/notes" && echo mine >"$work/notes/notes.txt"
export_fails() { bash "$export_built" "$fake" fails "$1" >"$work/out" 2>"$work/err"; }
export_fails notes; status=$?
check "a failing program: exit 1" [ "$status" -eq 1 ]
check "a failing program: says why ($(cat "$work/err"))" grep -q "fails did not run to its end: held_fails: made to fail" "$work/err"
check "a failing program: in one line" [ "$(wc -l <"$work/err")" -eq 1 ]
check "a failing program: the folder holds what it held" [ "$(listing notes)" = notes.txt ]
export_fails new; status=$?
check "a failing program, new folder: exit 1" [ "$status" -eq 1 ]
check "a failing program, new folder: it is gone again" [ ! -e new ]

# A program that fails without a word: the export says how it ended.
bash "$export_built" "$fake" quiet silent >"$work/out" 2>"$work/err"; status=$?
check "a silent failure: exit 1" [ "$status" -eq 1 ]
check "a silent failure: says how it ended ($(cat "$work/err"))" \
  [ "$(cat "$work/err")" = "export-pages: quiet did not run to its end: the run ended with status 5" ]
check "a silent failure: the folder is gone again" [ ! -e silent ]

exit $((failures > 0))
