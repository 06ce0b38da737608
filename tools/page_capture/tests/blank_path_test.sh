#!/usr/bin/env bash
# The page-capture command from a build folder whose path holds blanks: the program still runs
# with the capture library loaded and presents its two pages.
#   blank_path_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build="$work/a checkout with blanks/build"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDEMOS_TESTS=OFF >/dev/null
cmake --build "$build" --target page_capture_cli totient_plot -j 2 >/dev/null
printf -v expected '%s\n' "present $work/pages/page-001.png" wait "present $work/pages/page-002.png" \
  wait "exit status 0"
actual=$("$build/tools/page_capture/page_capture" --out "$work/pages" --script key,key -- \
  "$build/programs/totient_plot/totient_plot" 2>/dev/null) || true
if [ "$actual"$'\n' != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$actual" >&2
  exit 1
fi
