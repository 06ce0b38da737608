#!/usr/bin/env bash
# Static checks of the C++ sources: the layout (clang-format), clang-tidy and cppcheck. Needs a
# configured release build for its compile_commands.json. With --no-clang-tidy, the layout and
# cppcheck only.
set -euo pipefail
cd "$(dirname "$0")/.."
tidy=1
case "${1:-}" in
  "") ;;
  --no-clang-tidy) tidy="" ;;
  *) echo "usage: bash scripts/check-static.sh [--no-clang-tidy]" >&2; exit 2 ;;
esac
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
# clang-tidy and cppcheck read the project's own code; the benchmarks are left to the compiler's
# warnings, since Google Benchmark's macros trip checks written for ordinary code, and the
# browser's variants (*_web.cpp) to emscripten's compiler, as the native build has no commands
# for them.
mapfile -t checked < <(git ls-files '*.cpp' | grep -v '^bench/' | grep -v '_web\.cpp$')
# clang-tidy reads the programs, the libraries, the tools and the tests' shared support, but not
# the test suites' own sources: each of those pulls all of GoogleTest into clang-tidy, which then
# takes six times as long over them as over everything else (ten minutes on two cores). They are
# built with every warning as an error, and cppcheck reads them.
mapfile -t tidied < <(printf '%s\n' "${checked[@]}" | grep -v -E '(^|/)tests/' ;
                      printf '%s\n' "${checked[@]}" | grep -E '^tests/support/[^/]+\.cpp$')
# cppcheck looks in the include folders the build gives the compiler, those of the project's own
# tree: the commands' -I options, each folder once.
mapfile -t includes < <(python3 - "$PWD" <<'EOF_PY'
import json
import os
import shlex
import sys

root = sys.argv[1]
folders = set()
with open("build/release/compile_commands.json", encoding="utf-8") as commands:
    for entry in json.load(commands):
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        for i, word in enumerate(words):
            folder = words[i + 1] if word == "-I" and i + 1 < len(words) else (
                word[2:] if word.startswith("-I") and len(word) > 2 else None)
            if folder:
                folder = os.path.normpath(os.path.join(entry["directory"], folder))
                if folder.startswith(root + os.sep):
                    folders.add(folder)
for folder in sorted(folders):
    print("-I" + os.path.relpath(folder, root))
EOF_PY
)

echo "== clang-format"
clang-format --dry-run -Werror "${sources[@]}"

if [ -n "$tidy" ]; then
  echo "== clang-tidy"
  # Only the findings are shown, not clang-tidy's counts of the warnings it leaves out, nor the
  # progress lines of newer versions ("[1/4] Processing file ...", cut up by the parallel runs).
  tidy_log=$(mktemp)
  trap 'rm -f "$tidy_log"' EXIT
  tidy_status=0
  printf '%s\n' "${tidied[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build/release --quiet \
    >"$tidy_log" 2>&1 || tidy_status=$?
  grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers|Processing file|^\.$' \
    "$tidy_log" || true
  [ "$tidy_status" -eq 0 ] || { echo "clang-tidy found problems"; exit 1; }
fi

echo "== cppcheck"
# Newer cppcheck says, as information that fails the run, where it limited its look at branches.
cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ \
  --enable=warning,performance,portability --inline-suppr --library=googletest --library=sdl \
  "${includes[@]}" --suppress=missingIncludeSystem --suppress=normalCheckLevelMaxBranches \
  -j "$(nproc)" \
  "${checked[@]}"

