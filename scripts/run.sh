#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the release configuration and runs
# the whole suite as a guided demo: the console programs of the program table, then its window
# programs when there is a display to open their windows on.
set -euo pipefail
cd "$(dirname "$0")/.."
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

# Each program is introduced by its line of the program table and how it ends.
introduce() {
  local waits
  waits=$(program_field "$1" 5)
  waits=${waits//[!w]/}
  if [ "$(program_field "$1" 2)" = console ]; then
    say "$1: $(program_field "$1" 7). Press Enter to go on."
  elif [ "${#waits}" -eq 1 ]; then
    say "$1: $(program_field "$1" 7). One key (or closing the window) ends it."
  else
    say "$1: $(program_field "$1" 7). ${#waits} keys end it, one for each wait (closing the window answers one too)."
  fi
}

for program in $(programs_of_kind console); do
  introduce "$program"
  run_program "$program"
done
echo

if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  say "No display here (DISPLAY is '${DISPLAY:-}'), so the window programs are not shown."
  echo "    Their pages can be exported as PNG files instead: bash scripts/export-pages.sh --help"
  exit 0
fi

for program in $(programs_of_kind window); do
  introduce "$program"
  run_program "$program"
  echo
done
say "That was the whole suite."
