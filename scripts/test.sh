#!/usr/bin/env bash
# The README's test command: installs what is missing, builds the release and the sanitizer
# configurations, checks the sources, and runs every test in both configurations on the SDL 1.2
# that the system has. Where that is the classic SDL 1.2, every test then runs again on
# sdl12-compat (unpacked into build/ by scripts/sdl12-compat.sh): compat-sanitize runs the
# sanitizer build with compat's library, and compat-release, built against compat's headers,
# runs the release tests, unless the Debian 13 lane does that on its own sdl12-compat. After the
# release tests it fuzzes the font check for a minute; then it makes the Debian package and runs
# lintian over it (scripts/test-package.sh); last comes the web build with its browser test. On a
# Debian 12 host, the README's commands run meanwhile inside a fresh Debian 13
# (scripts/test-debian13.sh), and the command waits for them at the end.
#   bash scripts/test.sh                   all of the above
#   bash scripts/test.sh --debian13-lane   what the Debian 13 lane runs inside its root, to fit in
#                                          the time of one test command: all but the fuzzing, the
#                                          sanitizer build, clang-tidy (whose checks differ
#                                          between clang 14 and 19; the host's lanes run it) and
#                                          the web page's own test of its states and layout (the
#                                          same page; the lane tests the modules it builds); the
#                                          lane also installs the package, runs it and purges it
set -euo pipefail
cd "$(dirname "$0")/.."
in_lane=""
case "${1:-}" in
  "") ;;
  --debian13-lane) in_lane=1 ;;
  *) echo "usage: bash scripts/test.sh [--debian13-lane]" >&2; exit 2 ;;
esac
started=$(date +%s)
phase() {
  echo "== $* (at $(($(date +%s) - started)) s)"
}
bash scripts/install-deps.sh test
# On a Debian 12 host the Debian 13 lane runs beside the lanes here, from the start: much of it
# is downloading and unpacking. It is stopped if a lane here fails.
lane_pid=""
lane_log=build/debian13/lane.log
stop_debian13_lane() {
  if [ -n "$lane_pid" ]; then
    kill -TERM "$lane_pid" 2>/dev/null || true
    wait "$lane_pid" 2>/dev/null || true
  fi
}
trap stop_debian13_lane EXIT
if [ -z "$in_lane" ] && bash scripts/test-debian13.sh --wanted; then
  mkdir -p build/debian13
  phase "Debian 13: the README's commands in a fresh Debian 13, beside these lanes ($lane_log)"
  bash scripts/test-debian13.sh >"$lane_log" 2>&1 </dev/null &
  lane_pid=$!
fi
system_sdl12=$(bash scripts/system-sdl12.sh)
phase "the system's SDL 1.2: $system_sdl12"
# Each lane as test-preset:build-preset:the SDL 1.2 its programs must run on.
lanes=("release:release:$system_sdl12")
[ -n "$in_lane" ] || lanes+=("sanitize:sanitize:$system_sdl12")
if [ "$system_sdl12" = classic ]; then
  bash scripts/sdl12-compat.sh
  # The Debian 13 lane builds the release configuration against sdl12-compat's own headers and
  # runs every release test on it: where it runs, the compat-release build here would repeat it.
  [ -n "$lane_pid" ] || lanes+=(compat-release:compat-release:sdl12-compat)
  lanes+=(compat-sanitize:sanitize:sdl12-compat)
fi
phase "release: build"
bash scripts/build.sh release
phase "static checks"
bash scripts/check-static.sh ${in_lane:+--no-clang-tidy}
declare -A built=([release]=1)
for lane in "${lanes[@]}"; do
  IFS=: read -r tests build sdl12 <<<"$lane"
  if [ -z "${built[$build]:-}" ]; then
    phase "$build: build"
    bash scripts/build.sh "$build"
    built[$build]=1
  fi
  phase "$tests: test, on $sdl12"
  # Many tests wait on a child's window or pipe more than they compute: twice as many as there
  # are cores keeps the cores busy (on 2 cores the release tests take 22 s instead of 35 s).
  DEMOS_EXPECTED_SDL12=$sdl12 ctest --preset "$tests" -j "$((2 * $(nproc)))"
  if [ "$tests" = release ] && [ -z "$in_lane" ]; then
    bash scripts/fuzz-font.sh 60
  fi
done
phase "Debian package: build and lintian${in_lane:+, then installed, run and purged}"
bash scripts/test-package.sh ${in_lane:+--install}
phase "web: build and browser test"
bash scripts/test-web.sh ${in_lane:+--modules}
if [ -n "$lane_pid" ]; then
  phase "Debian 13: waiting for its lane"
  lane_status=0
  wait "$lane_pid" || lane_status=$?
  lane_pid=""
  if [ "$lane_status" -ne 0 ]; then
    tail -n 80 "$lane_log"
    echo "== Debian 13: the lane failed; its whole output is in $lane_log"
    exit 1
  fi
  grep -E '^(== |Debian 13:|# (pass|fail))|tests passed' "$lane_log"
fi
phase "all passed"
