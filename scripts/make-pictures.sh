#!/usr/bin/env bash
# Regenerates the pictures of the README, docs/*.png, from the pages the window programs present,
# through the page-capture tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh release >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# program, page number, picture
pictures=(
  "totient_plot 1 docs/totient_plot-phi.png"
  "totient_plot 2 docs/totient_plot-running-sum.png"
  "matrix_powers 2 docs/matrix_powers.png"
  "residue_diagram 1 docs/residue_diagram.png"
)
for entry in "${pictures[@]}"; do
  read -r program page picture <<<"$entry"
  if [ ! -d "$work/$program" ]; then
    bash scripts/export-pages.sh "$program" "$work/$program" >/dev/null
  fi
  cp "$work/$program/$(printf 'page-%03d.png' "$page")" "$picture"
  echo "$picture"
done
