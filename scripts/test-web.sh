#!/usr/bin/env bash
# The browser test: builds the web suite and the native release build it is compared with,
# installs the test's driver (puppeteer-core, which uses the system's chromium and downloads no
# browser) into tests/web/node_modules, and runs the tests in tests/web in headless Chromium.
#   bash scripts/test-web.sh            every program
#   bash scripts/test-web.sh PROGRAM    that program's cases alone
#   bash scripts/test-web.sh --modules [PROGRAM]
#                                       the modules against the native programs and explorers
#                                       (browser_test, explore_test) and the compressed site
#                                       and its server (serve_test) only, without the page's
#                                       own test of its states, layout and accessibility
#                                       (page_test, case_test), of its languages (language_test),
#                                       of its pictures' reading (reading_test) and of the memory
#                                       it keeps as it is used (memory_test): what the Debian 13
#                                       lane runs, where the compiler, emscripten and chromium
#                                       differ but the page is the same
# Its measurements are the benchmark's (bash scripts/bench.sh --web).
set -euo pipefail
cd "$(dirname "$0")/.."
suites=(tests/web/source_test.mjs tests/web/browser_test.mjs tests/web/explore_test.mjs
        tests/web/serve_test.mjs)
if [ "${1:-}" = --modules ]; then
  shift
else
  suites+=(tests/web/page_test.mjs tests/web/case_test.mjs tests/web/language_test.mjs
           tests/web/reading_test.mjs tests/web/memory_test.mjs)
fi
# chromium, and npm for the driver, are in the test set.
bash scripts/install-deps.sh test
bash scripts/web.sh
bash scripts/build.sh release >/dev/null
if ! (cd tests/web && npm ls --silent >/dev/null 2>&1); then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
WEB_TEST_PROGRAM=${1:-} node --test "${suites[@]}"
