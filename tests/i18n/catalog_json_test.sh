#!/bin/sh
# cmake/catalog_json.py against catalogs written for the test:
#   sh catalog_json_test.sh PYTHON CATALOG_JSON FIXTURES
# catalog.po, with an entry of every kind, must give catalog.json (its texts in order, compared
# as JSON); catalogs it cannot carry or read must be refused with status 1, the output left as
# it was.
set -u
python=$1
script=$2
fixtures=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

if "$python" "$script" "$fixtures/catalog.po" "$work/catalog.json"; then
  "$python" - "$work/catalog.json" "$fixtures/catalog.json" <<'EOF_PY' || fail "catalog.po gives other texts than catalog.json"
import json, sys
made, expected = (list(json.load(open(path, encoding="utf-8")).items()) for path in sys.argv[1:])
if made != expected:
    print("made:    ", made, "\nexpected:", expected, file=sys.stderr)
    sys.exit(1)
EOF_PY
else
  fail "catalog.po is refused"
fi

for refused in plural context broken twice; do
  echo "left as it was" >"$work/out.json"
  "$python" "$script" "$fixtures/$refused.po" "$work/out.json" 2>"$work/err.txt"
  status=$?
  [ "$status" -eq 1 ] || fail "$refused.po ends with status $status, not 1"
  grep -q "^catalog_json.py: .*$refused.po:[0-9]" "$work/err.txt" ||
    fail "$refused.po: no line saying where: $(cat "$work/err.txt")"
  [ "$(cat "$work/out.json")" = "left as it was" ] || fail "$refused.po: the output was written"
done
exit "$failed"
