#!/usr/bin/env bash
# The page export on a build that is already there (scripts/export-pages.sh builds first):
#   bash scripts/export-built-pages.sh BUILD_DIR PROGRAM FOLDER [-- NUMBERS...]
# Runs the window program PROGRAM of BUILD_DIR's program table with no window, answering each of
# its waits with a key press, and puts the pages it presents into FOLDER as page-001.png,
# page-002.png, ... in the order it presents them, and nothing else; prints the path of each.
# With NUMBERS, runs PROGRAM's explorer instead (nt-explore PROGRAM NUMBERS...), which may present
# any number of pages.
#
# The folder is created if needed. It is claimed by creating page-001.png, which fails if a file
# of that name is there already, so that of two exports into one folder one gets it and the other
# is refused; every further page is created in the same way, so that no file is ever replaced. A
# folder that holds pages is refused. A run that fails removes the files it made, and only those.
# Every refusal is one line on standard error, with exit status 1; NUMBERS that the explorer
# refuses give its own line saying why, with its exit status 2.
set -euo pipefail

fail() {
  echo "export-pages: $*" >&2
  exit 1
}
if [ $# -lt 3 ] || { [ $# -gt 3 ] && { [ "$4" != -- ] || [ $# -lt 5 ]; }; }; then
  echo "usage: bash scripts/export-built-pages.sh BUILD_DIR PROGRAM FOLDER [-- NUMBERS...]" >&2
  exit 2
fi
build=$1
program=$2
folder=$3
numbers=("${@:5}")
capture_tool=$build/tools/page_capture/page_capture
export PROGRAM_TABLE=$build/programs.tsv
[ -r "$PROGRAM_TABLE" ] || fail "there is no program table in '$build': build it first"
[ -x "$capture_tool" ] || fail "there is no page-capture tool in '$build': build it first"
source "$(dirname -- "$0")/program-table.sh"

windows=$(programs_of_kind window | paste -sd ' ' -)
kind=$(program_field "$program" 2)
if [ "$kind" != window ]; then
  fail "'$program' is not a window program; the window programs are: ${windows// /, }"
fi
binary=$(program_field "$program" 3)
run_dir=$(program_field "$program" 4)
cycle=$(program_field "$program" 5)
waits=${cycle//[!w]/}
script=$(printf 'key,%.0s' $(seq "${#waits}"))
arguments=()
if [ ${#numbers[@]} -gt 0 ]; then
  # The explorer: a key at every wait, however many pages the numbers make. It runs in its build
  # folder, which holds the font residue_diagram's explorer opens.
  binary=$build/explore/nt-explore
  [ -x "$binary" ] || fail "there is no nt-explore in '$build': build it first"
  run_dir=$build/explore
  script=key,again,
  arguments=("$program" "${numbers[@]}")
fi

# The files this run made, removed again unless it ends well, and its capture folder. A signal
# ends the run through exit, so that the cleaning is done then too.
made=()
capture=""
made_folder=""
clean_up() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    if [ ${#made[@]} -gt 0 ]; then
      rm -f -- "${made[@]}"
    fi
    if [ -n "$made_folder" ]; then
      rmdir -- "$made_folder" 2>/dev/null || true
    fi
  fi
  if [ -n "$capture" ]; then
    rm -rf -- "$capture"
  fi
  exit "$status"
}
trap clean_up EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The last part of a system message ("mkdir: cannot create directory 'x': Not a directory").
reason_of() {
  local message=${1%$'\n'}
  echo "${message##*: }"
}

# The folder as an absolute path, without cd: cd would read "-" as the previous folder and look
# relative names up in CDPATH. The x keeps a line break that may end the name.
# A folder this run creates itself goes again if the run fails (its parents, made by -p, stay).
if [ ! -d "$folder" ]; then
  if error=$(mkdir -- "$folder" 2>&1); then
    made_folder=$folder
  elif ! error=$(mkdir -p -- "$folder" 2>&1); then
    fail "cannot create the folder '$folder': $(reason_of "$error")"
  fi
fi
out=$(realpath -- "$folder" && echo x)
out=${out%$'\n'x}
[ -n "$made_folder" ] && made_folder=$out
shopt -s nullglob
earlier=("$out"/page-[0-9][0-9][0-9].png)
shopt -u nullglob
if [ ${#earlier[@]} -gt 0 ]; then
  fail "'$folder' already holds pages (${earlier[0]##*/} ...), or another export is filling it; give an empty folder or remove them"
fi

# claim NAME: creates the empty file NAME in the folder, failing if anything has that name already
# (noclobber creates it with O_EXCL), and counts it among the files this run made.
claim() {
  local error
  if ! error=$( (set -C && : >"$out/$1") 2>&1); then
    if [ -e "$out/$1" ] || [ -L "$out/$1" ]; then
      fail "'$folder' already holds $1, put there by another export or by hand; nothing was replaced"
    fi
    fail "cannot write into the folder '$folder': $(reason_of "$error")"
  fi
  made+=("$out/$1")
}
claim page-001.png

# The pages are written by the page-capture tool, which answers every wait with a key press,
# into a folder of its own (beside them it keeps a log); only the pages are moved to the folder,
# each over the empty file claimed for it. A program that may run anywhere runs in an empty
# folder.
if ! made_capture=$(mktemp -d 2>&1); then
  fail "cannot make a folder for the capture: $(reason_of "$made_capture")"
fi
capture=$made_capture
if ! error=$(mkdir -- "$capture/run" 2>&1); then
  fail "cannot make a folder for the capture: $(reason_of "$error")"
fi
# Its events ("present ...", "wait", "exit status N") go to a file, and the program's own messages
# with the tool's are kept here rather than in the capture folder, which may be on a full disk.
status=0
errors=$("$capture_tool" --out "$capture/pages" --script "${script%,}" \
  --cwd "${run_dir:-$capture/run}" -- "$binary" "${arguments[@]}" 2>&1 >"$capture/events.txt") ||
  status=$?
if [ "$status" -ne 0 ]; then
  # Numbers that the explorer refuses end it with status 2 before it draws or waits, and the
  # first line it writes says why, after its name (its usage follows), in the reader's language.
  first=${errors%%$'\n'*}
  if [ ${#numbers[@]} -gt 0 ] && [ "$status" -eq 2 ] && [ "${first#nt-explore}" != "$first" ] &&
    ! grep -q -e '^present' -e '^wait' -- "$capture/events.txt"; then
    echo "$first" >&2
    exit 2
  fi
  # Otherwise the tool's own word on a failed capture says why, or else the program's last
  # message, or else how it ended.
  # (Through a pipe: a here-string may need a temporary file, on that full disk.)
  why=$(printf '%s\n' "$errors" | grep -e '^page_capture: ' | tail -n 1 || true)
  [ -n "$why" ] || why=$(printf '%s\n' "$errors" | grep -v -e '^[[:space:]]*$' | tail -n 1 || true)
  fail "$program did not run to its end: ${why:-the run ended with status $status}"
fi
pages=("$capture"/pages/page-*.png)
[ -e "${pages[0]}" ] || fail "$program presented no page"
for page in "${pages[@]}"; do
  name=${page##*/}
  if [ "$name" != page-001.png ]; then
    claim "$name"
  fi
  mv -f -- "$page" "$out/$name"
done
for page in "${pages[@]}"; do
  echo "$out/${page##*/}"
done
