#!/usr/bin/env bash
# The test command's check of the Debian package (scripts/package-deb.sh):
#   bash scripts/test-package.sh             builds the package and runs lintian over it: an error
#                                            or a warning fails
#   bash scripts/test-package.sh --install   then, as root on a system of its own (the Debian 13
#                                            lane), installs it with apt-get, runs every command
#                                            from another folder, exports each window program's
#                                            pages through the installed programs, looks up each
#                                            manual page with man -w, and purges the package,
#                                            checking that none of its files is left
# With --install the release build (build/release) must be there: its programs' output and pages
# are what the installed programs must give, and its page-capture tool exports the pages.
set -euo pipefail
cd "$(dirname "$0")/.."
install=""
case "${1:-}" in
  "") ;;
  --install) install=1 ;;
  *) echo "usage: bash scripts/test-package.sh [--install]" >&2; exit 2 ;;
esac

deb=$(bash scripts/package-deb.sh)
echo "package: $deb"
lintian --fail-on error,warning --display-info "${deb%/*}"/*.deb
echo "lintian: no error and no warning"
[ -n "$install" ] || exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "test-package.sh --install: installs into this system, as root only" >&2
  exit 2
fi
package=$(dpkg-deb -f "$deb" Package)
if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^i'; then
  echo "test-package.sh: $package is installed already; this test installs it itself" >&2
  exit 1
fi
build=$PWD/build/release
export PROGRAM_TABLE=$build/programs.tsv
# shellcheck source=scripts/program-table.sh
source scripts/program-table.sh
work=$(mktemp -d)
cleanup() {
  rm -rf -- "$work"
  if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^i'; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package" >/dev/null || true
  fi
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$PWD/$deb" \
  >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; exit 1; }
dpkg -L "$package" >"$work/files"
mkdir "$work/elsewhere"

# Each console program, and nt-explore with its numbers, from a folder that has nothing to do
# with the build: each prints what the build's program prints and ends with status 0 on the one
# character it waits for.
while read -r name; do
  expected=$(cd "$work/elsewhere" && printf x | "$(program_field "$name" 3)")
  got=$(cd "$work/elsewhere" && printf x | "/usr/bin/$name") || fail "$name ended with status $?"
  if [ -z "$got" ] || [ "$got" != "$expected" ]; then
    fail "$name does not print what the build's prints"
  fi
done < <(programs_of_kind console)
# A program's own numbers, from the line of nt-explore PROGRAM --help that gives them.
own_numbers() {
  (cd "$work/elsewhere" && LC_ALL=C nt-explore "$1" --help) | sed -n 's/^ *Its own numbers: //p'
}
numbers=$(own_numbers crt_solve)
# shellcheck disable=SC2086 # the numbers are separate arguments
explored=$(cd "$work/elsewhere" && printf x | nt-explore crt_solve $numbers) ||
  fail "nt-explore crt_solve $numbers ended with status $?"
if [ -z "$numbers" ] || [ "$explored" != "$(cd "$work/elsewhere" && printf x | crt_solve)" ]; then
  fail "nt-explore crt_solve with its own numbers does not print what crt_solve prints"
fi
status=0
(cd "$work/elsewhere" && nt-explore crt_solve 1:4) >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "nt-explore refused too few congruences with status $status, not 2"
# Its French catalog, installed with it, where French is asked for.
said=$(cd "$work/elsewhere" && LC_ALL='' LC_MESSAGES='' LANG=C.UTF-8 LANGUAGE=fr \
  nt-explore crt_solve 1:4 2>&1 >/dev/null | head -n 1)
[ "$said" = "nt-explore$(printf '\302\240'): crt_solve attend de 2 à 6 congruences R:M, et non 1" ] ||
  fail "nt-explore does not refuse in French with LANGUAGE=fr: $said"

# Each window program's pages, exported with no window through the installed command, and
# through the installed nt-explore with the program's own numbers, against the build's program's:
# the export runs on a build folder made here, whose program table names the installed commands,
# to be run anywhere, and whose explorer is the installed one (its launcher, like
# residue_diagram's, runs it where its font is).
fake=$work/installed
mkdir -p "$fake/tools/page_capture" "$fake/explore"
ln -s "$build/tools/page_capture/page_capture" "$fake/tools/page_capture/page_capture"
ln -s /usr/bin/nt-explore "$fake/explore/nt-explore"
awk -F'\t' -v OFS='\t' '{ $3 = "/usr/bin/" $1; $4 = ""; print }' "$PROGRAM_TABLE" \
  >"$fake/programs.tsv"
# export NAME BUILD FOLDER [NUMBERS]: the pages of NAME (of its explorer, with NUMBERS) into
# FOLDER, from another folder.
export_pages() {
  local explorer=()
  [ -z "${4:-}" ] || read -r -a explorer <<<"-- $4"
  (cd "$work/elsewhere" &&
    bash "$root/scripts/export-built-pages.sh" "$2" "$1" "$3" "${explorer[@]}" >/dev/null)
}
root=$PWD
while read -r name; do
  numbers=$(own_numbers "$name")
  if ! export_pages "$name" "$build" "$work/pages/build-$name"; then
    fail "$name: the build's pages could not be exported"
  elif ! export_pages "$name" "$fake" "$work/pages/installed-$name"; then
    fail "$name: the installed program's pages could not be exported"
  elif ! diff -r "$work/pages/build-$name" "$work/pages/installed-$name" >/dev/null; then
    fail "$name: the installed program's pages differ from the build's"
  elif [ -z "$numbers" ] ||
    ! export_pages "$name" "$fake" "$work/pages/explored-$name" "$numbers"; then
    fail "$name: the installed nt-explore's pages with '$numbers' could not be exported"
  elif ! diff -r "$work/pages/build-$name" "$work/pages/explored-$name" >/dev/null; then
    fail "$name: the installed nt-explore's pages with its own numbers differ from the program's"
  fi
done < <(programs_of_kind window)

# A manual page for every command the package puts in /usr/bin.
while read -r command; do
  name=${command##*/}
  page=$(man -w "$name" 2>/dev/null) || { fail "man -w finds no page for $name"; continue; }
  [ "$page" = "/usr/share/man/man1/$name.1.gz" ] || fail "man -w $name gives $page"
done < <(grep '^/usr/bin/.' "$work/files")

# After the purge, nothing the package listed is left, unless another package owns it too (a
# folder such as /usr/share/man).
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package" >"$work/purge.log" 2>&1 ||
  { cat "$work/purge.log" >&2; exit 1; }
if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^[a-z][^n]'; then
  fail "$package is still known to dpkg after its purge"
fi
while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    dpkg -S "$path" >/dev/null 2>&1 || fail "$path is left after the purge"
  fi
done < <(grep -v '^/\.$' "$work/files")

if [ "$failures" -ne 0 ]; then
  echo "test-package.sh: $failures checks of the installed package failed" >&2
  exit 1
fi
echo "installed package: every command ran from another folder, the pages are the build's," \
  "every manual page is found, and the purge left nothing"
