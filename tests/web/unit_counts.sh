#!/usr/bin/env bash
# Runs every layer's unit tests natively and compiled to WebAssembly under
# Node, and checks that both pass with the same number of tests.
#   tests/web/unit_counts.sh NATIVE_BUILD WEB_BUILD
set -uo pipefail
native=$1/tests
web=$2/tests
passed=0 failed=0

summary() {  # the counts gtest prints at the end: tests run, tests passed
  local ran ok
  ran=$(grep -E '^\[==========\] [0-9]+ tests? from' "$1" | sed -E 's/^\[==========\] ([0-9]+) .*/\1/')
  ok=$(grep -E '^\[  PASSED  \] [0-9]+' "$1" | sed -E 's/^\[  PASSED  \] ([0-9]+).*/\1/')
  echo "${ran:-?} ${ok:-?}"
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for script in "$web"/*_tests.js; do
  layer=$(basename "$script" .js)
  "$native/$layer" >"$out/$layer.native" 2>&1
  native_rc=$?
  node --no-experimental-fetch "$script" >"$out/$layer.web" 2>&1
  web_rc=$?
  n=$(summary "$out/$layer.native")
  w=$(summary "$out/$layer.web")
  if [ $native_rc -eq 0 ] && [ $web_rc -eq 0 ] && [ "$n" = "$w" ] && [ "${n%% *}" != "?" ]; then
    echo "ok   $layer: ${w%% *} tests, natively and in WebAssembly"
    passed=$((passed + 1))
  else
    echo "FAIL $layer: native (run passed) $n exit $native_rc; WebAssembly $w exit $web_rc"
    grep -E '^\[  FAILED  \]|Failure|Aborted' "$out/$layer.web" | cut -c1-200 | head -20
    failed=$((failed + 1))
  fi
done
echo "unit-counts: $passed passed, $failed failed"
[ $failed -eq 0 ] && [ $passed -gt 0 ]
