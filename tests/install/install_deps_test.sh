#!/usr/bin/env bash
# scripts/install-deps.sh against a package database made up here: dpkg-query, apt-get and sudo
# stand-ins on PATH report what is installed and record what would be installed. A package that
# is only provided by an installed one (libsdl1.2-dev by sdl12-compat's libsdl1.2-compat-dev)
# counts as present; one that nothing provides is asked for; a set that is all there asks apt-get
# for nothing.
#   install_deps_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# dpkg-query -W -f=FORMAT prints $work/installed: lines "ii |name|provides".
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
cat "$STUB_DIR/installed"
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$STUB_DIR/apt-get.log"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
chmod +x "$work/bin"/*

run_set="g++ cmake make pkg-config libsdl1.2-dev libsdl-ttf2.0-dev libpng-dev fonts-liberation xdotool gettext"
failures=0
# name | installed packages, each name:provided,provided and ended by ';' | what apt-get install
# must be asked for
while IFS='|' read -r name installed expected; do
  : >"$work/installed"
  rm -f "$work/apt-get.log"
  while IFS= read -r -d ';' entry; do
    provided=${entry#*:}
    printf 'ii |%s|%s\n' "${entry%%:*}" "${provided//,/, }" >>"$work/installed"
  done <<<"$installed"
  STUB_DIR=$work PATH="$work/bin:$PATH" bash "$source_dir/scripts/install-deps.sh" run \
    >/dev/null
  asked=$(grep '^install ' "$work/apt-get.log" 2>/dev/null | sed 's/^install -y -q --no-install-recommends //' || true)
  if [ "$asked" != "$expected" ]; then
    printf '%s: apt-get install was asked for "%s", expected "%s"\n' "$name" "$asked" \
      "$expected" >&2
    failures=$((failures + 1))
  fi
done <<CASES
nothing installed||$run_set
the classic SDL 1.2 installed|libsdl1.2-dev:;g++:;cmake:;|make pkg-config libsdl-ttf2.0-dev libpng-dev fonts-liberation xdotool gettext
sdl12-compat provides libsdl1.2-dev|libsdl1.2-compat-dev:libsdl1.2-dev (= 1.2.60),libsdl-dev;g++:;cmake:;|make pkg-config libsdl-ttf2.0-dev libpng-dev fonts-liberation xdotool gettext
a name that only begins like a wanted one|libsdl1.2-dev-doc:libsdl-doc;|$run_set
all there|$(printf '%s:;' $run_set)|
CASES
[ "$failures" -eq 0 ]
