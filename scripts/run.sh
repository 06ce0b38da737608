#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the release configuration and runs
# the whole suite as a guided demo: the console programs of the program table, then its window
# programs when there is a display to open their windows on.
#   bash scripts/run.sh            the whole suite
#   bash scripts/run.sh PROGRAM    that program alone
#   bash scripts/run.sh --help     what it does, and the programs
set -euo pipefail
cd "$(dirname "$0")/.."

# The programs as the table in CMakeLists.txt lists them, for --help before anything is built:
# "name kind | description" rows between set(DEMOS_PROGRAM_TABLE and its closing parenthesis.
table_rows() {
  awk '/^set\(DEMOS_PROGRAM_TABLE/ { on = 1; next } on && /^\)/ { on = 0 }
       on { sub(/^ *"/, ""); sub(/" *$/, ""); split($0, part, "[|]"); split(part[1], f, " ");
            sub(/^ */, "", part[2]); printf "  %-20s %-8s %s\n", f[1], f[2], part[2] }' CMakeLists.txt
}

case "${1:-}" in
  -h | --help)
    echo "usage: bash scripts/run.sh [PROGRAM]"
    echo "Installs what is missing, builds the suite and runs it as a guided demo: each program"
    echo "is introduced by what it shows and what ends each of its waits. With PROGRAM, runs that"
    echo "program alone. The programs (name, kind, what it shows):"
    table_rows
    exit 0 ;;
esac
only=${1:-}
if [ -n "$only" ] && ! table_rows | awk -v name="$only" '$1 == name { found = 1 } END { exit !found }'; then
  echo "run.sh: no program is called '$only'; bash scripts/run.sh --help lists them" >&2
  exit 2
fi

bash scripts/install-deps.sh run
# The programs only, in the release build's folder, which the test command builds in too: a
# folder it configured is built as it is; a new one without the tests (whose tools the run set
# does not install) and without -Werror, so that a newer compiler's new warning does not stop
# the demo.
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake --preset release -DDEMOS_TESTS=OFF -DDEMOS_WARNINGS_AS_ERRORS=OFF >/dev/null
fi
source scripts/program-table.sh
mapfile -t programs < <(cut -f1 "$PROGRAM_TABLE")
echo "Building the programs in build/release ..."
build_log=build/release/run-build.log
if ! cmake --build build/release -j "$(nproc)" --target "${programs[@]}" 2>&1 |
  tee "$build_log" | awk -v names="${programs[*]}" '
    BEGIN { total = split(names, list, " "); for (i in list) wanted[list[i]] = 1 }
    / Built target / && ($NF in wanted) && !($NF in built) {
      built[$NF] = 1; printf "  %s built (%d of %d)\n", $NF, ++count, total; fflush()
    }'; then
  tail -n 30 "$build_log" >&2
  echo "run.sh: the programs did not build; the whole output is in $build_log" >&2
  exit 1
fi

say() {
  if [ -t 1 ]; then
    printf '\n\033[1m==> %s\033[0m\n' "$*"
  else
    printf '\n==> %s\n' "$*"
  fi
}

# Each program is introduced by its line of the program table and what ends each of its waits,
# from its cycle: a window program's pages (its about file's "## Page" sections) follow one
# another, each after a wait.
introduce() {
  local name=$1 waits pages wait next
  waits=$(program_field "$name" 5)
  waits=${waits//[!w]/}
  say "$name: $(program_field "$name" 7)."
  if [ "$(program_field "$name" 2)" = console ]; then
    echo "    It prints its work in French, then waits for one character: press Enter to end it."
    return
  fi
  pages=$(grep -c '^## Page ' "programs/$name/about.md" || true)
  [ "$pages" -ge 1 ] || pages=1
  for ((wait = 1; wait <= ${#waits}; wait++)); do
    page=$((wait < pages ? wait : pages))
    next=$((wait + 1 < pages ? wait + 1 : pages))
    if [ "$wait" -eq "${#waits}" ]; then
      what="ends the program"
    elif [ "$next" -gt "$page" ]; then
      what="turns to page $next"
    else
      what="goes on to the next wait"
    fi
    echo "    Wait $wait of ${#waits}, on page $page of $pages: a key, or closing the window, $what."
  done
}

# show KIND: introduces and runs the programs of that kind, or the one asked for if it is one.
show() {
  local program
  for program in $(programs_of_kind "$1"); do
    if [ -z "$only" ] || [ "$program" = "$only" ]; then
      introduce "$program"
      run_program "$program"
      # A program's last line may have no line break: the next heading starts on a line of its own.
      echo
    fi
  done
}

show console

if [ -n "$only" ] && [ "$(program_field "$only" 2)" = console ]; then
  exit 0
fi

if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  say "No display here (DISPLAY is '${DISPLAY:-}'), so the window programs are not shown."
  echo "    Their pages can be exported as PNG files instead: bash scripts/export-pages.sh --help"
  exit 0
fi

show window
[ -n "$only" ] || say "That was the whole suite."
