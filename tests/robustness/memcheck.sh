#!/usr/bin/env bash
# Runs one program under valgrind's memcheck: a console program with one character of input, a
# window program headless with each of its waits answered by a key press. Fails on any invalid
# read or write, use of uninitialised memory, or definite leak.
#   memcheck.sh console|window PROGRAM WAITS PRELOAD
set -euo pipefail
kind=$1
program=$2
waits=$3

log=$(mktemp)
trap 'rm -rf "$log" "${pages:-}"' EXIT

memcheck=(valgrind --tool=memcheck --error-exitcode=86 --leak-check=full
          --errors-for-leak-kinds=definite --show-leak-kinds=definite
          --log-file="$log")

status=0
if [ "$kind" = console ]; then
  printf 'q' | "${memcheck[@]}" "$program" >/dev/null || status=$?
else
  pages=$(mktemp -d)
  script=$(printf 'key,%.0s' $(seq "$waits"))
  CAPTURE_DIR=$pages CAPTURE_SCRIPT=${script%,} SDL_VIDEODRIVER=dummy LD_PRELOAD=$4 \
    "${memcheck[@]}" "$program" >/dev/null || status=$?
fi
if [ "$status" -ne 0 ]; then
  cat "$log"
  echo "memcheck: $program ended with status $status"
  exit 1
fi
grep -E 'ERROR SUMMARY|definitely lost' "$log"
