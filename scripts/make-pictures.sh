#!/usr/bin/env bash
# Regenerates the pictures of the README, docs/*.png, from the pages the window programs present,
# through the page-capture tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# docs/pictures.tsv: picture, program, page number, text.
grep -v '^#' docs/pictures.tsv | while IFS=$'\t' read -r picture program page _; do
  if [ ! -d "$work/$program" ]; then
    bash scripts/export-pages.sh "$program" "$work/$program" >/dev/null
  fi
  cp "$work/$program/$(printf 'page-%03d.png' "$page")" "docs/$picture"
  echo "docs/$picture"
done
