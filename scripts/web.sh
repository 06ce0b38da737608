#!/usr/bin/env bash
# The web suite: the programs built for a web browser, with the suite page, in build/web/site.
#   bash scripts/web.sh          builds it (that folder can be copied to any static web server)
#   bash scripts/web.sh serve    builds it and serves it on 127.0.0.1 (port 8000, or PORT), each
#                                file compressed where the browser takes it (scripts/serve_site.py)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-build}
case "$mode" in
  build | serve) ;;
  *) echo "usage: bash scripts/web.sh [serve]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh web
# FreeType, for residue_diagram's labels: Debian's source, the version the native build links.
if [ ! -f build/web/freetype/CMakeLists.txt ]; then
  bash scripts/fetch-debian-source.sh freetype build/web/freetype
fi
# Debian's emscripten runs its tools with node and finds its modules in Debian's node folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
emcmake cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
site=$PWD/build/web/site
echo "web suite: $site"

if [ "$mode" = serve ]; then
  port=${PORT:-8000}
  echo "Open http://127.0.0.1:$port/ in a web browser (Ctrl+C stops the server)."
  # Serves the compressed copies the build wrote to a browser that takes them.
  exec python3 scripts/serve_site.py "$site" "$port"
fi
