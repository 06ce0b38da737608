#!/usr/bin/env bash
# Regenerates the pictures of the README, docs/*.png, from the pages the window programs present,
# through the page-capture tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
bash scripts/build.sh release >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# docs/pictures.tsv: picture, program, page number, text.
grep -v '^#' docs/pictures.tsv | while IFS=$'\t' read -r picture program page _; do
  if [ ! -d "$work/$program" ]; then
    bash scripts/export-built-pages.sh build/release "$program" "$work/$program" >/dev/null
  fi
  cp "$work/$program/$(printf 'page-%03d.png' "$page")" "docs/$picture"
  echo "docs/$picture"
done
# The labels of residue_diagram's picture are the font's: the tests compare them only where the
# font is this one.
font=build/release/programs/residue_diagram/times.ttf
printf '%s  times.ttf, from %s\n' "$(sha256sum <"$font" | cut -d' ' -f1)" \
  "$(dpkg-query -W -f='${Package} ${Version}' fonts-liberation)" >docs/pictures-font.txt
echo docs/pictures-font.txt
