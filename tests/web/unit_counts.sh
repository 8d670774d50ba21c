#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every layer's unit tests natively and compiled to WebAssembly under
# Node, and checks that both run the same number of tests and all pass; a
# test the browser's runtime cannot run (it needs a child process) is
# skipped there and named, and the tests listed in wasm_unrunnable.txt are
# left out there and named.
#   tests/web/unit_counts.sh NATIVE_BUILD WEB_BUILD
set -uo pipefail
native=$1/tests
web=$2/tests
passed=0 failed=0

count() {  # the number gtest prints after the tag, or 0
  local n
  n=$(grep -E "^\[$2\] [0-9]+" "$1" | head -n 1 | sed -E "s/^\[$2\] ([0-9]+).*/\1/")
  echo "${n:-0}"
}
summary() {  # tests run, tests passed or skipped
  echo "$(count "$1" '==========') $(($(count "$1" '  PASSED  ') + $(count "$1" '  SKIPPED ')))"
}

# The tests the runtime cannot run (wasm_unrunnable.txt), left out there.
unrunnable=$(grep -Ev '^(#|$)' "$(dirname "$0")/wasm_unrunnable.txt" | cut -d' ' -f1)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for script in "$web"/*_tests.js; do
  layer=$(basename "$script" .js)
  "$native/$layer" >"$out/$layer.native" 2>&1
  native_rc=$?
  # Of those, the ones this binary holds.
  left_out=$(for t in $unrunnable; do grep -qF "[ RUN      ] $t" "$out/$layer.native" && echo "$t"; done)
  filter=$(printf '%s\n' $left_out | paste -sd: -)
  node --no-experimental-fetch "$script" ${filter:+--gtest_filter=-$filter} >"$out/$layer.web" 2>&1
  web_rc=$?
  n=$(summary "$out/$layer.native")
  w=$(summary "$out/$layer.web")
  k=$(printf '%s' "$left_out" | grep -c . || true)
  w="$((${w%% *} + k)) $((${w#* } + k))"
  if [ $native_rc -eq 0 ] && [ $web_rc -eq 0 ] && [ "$n" = "$w" ] && [ "${n%% *}" != "?" ]; then
    skipped=$(count "$out/$layer.web" '  SKIPPED ')
    echo "ok   $layer: ${w%% *} tests, natively and in WebAssembly ($skipped skipped there, $k not run there)"
    grep -E '^\[  SKIPPED \] [A-Za-z]' "$out/$layer.web" | sed 's/^/       /' || true
    for t in $left_out; do echo "       not run there: $t"; done
    passed=$((passed + 1))
  else
    echo "FAIL $layer: native (run passed) $n exit $native_rc; WebAssembly $w exit $web_rc"
    if [ $native_rc -ne 0 ]; then
      grep -E '^\[  FAILED  \]|Failure|Aborted' "$out/$layer.native" | cut -c1-200 | head -20 |
        sed 's/^/native: /'
    fi
    grep -E '^\[  FAILED  \]|Failure|Aborted' "$out/$layer.web" | cut -c1-200 | head -20
    failed=$((failed + 1))
  fi
done
echo "unit-counts: $passed passed, $failed failed"
[ $failed -eq 0 ] && [ $passed -gt 0 ]
