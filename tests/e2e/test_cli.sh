#!/usr/bin/env bash
# The command line: --help and --version exit 0, anything else exits 2; with
# standard input not a terminal the keys come from it and the final screen
# goes to standard output.
set -u
BIN=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

"$BIN" --help | grep -q '^Usage: titralon' || fail "--help"
"$BIN" --version | grep -Eq '^titralon [0-9]+\.[0-9]+' || fail "--version"
"$BIN" --bogus 2>/dev/null && fail "--bogus should fail"
"$BIN" --bogus 2>&1 | grep -q '^Usage: titralon' || fail "usage line"
"$BIN" x y >/dev/null 2>&1; [ $? -eq 2 ] || fail "two arguments should exit 2"

final=$(mktemp)
trap 'rm -f "$final"' EXIT
printf '33\n' | "$BIN" >"$final" || fail "exit status"
[ "$(wc -l <"$final")" -eq 25 ] || fail "not 25 lines"
sed -n 23p "$final" | grep -qx 'Enter appropriate number:33' || fail "menu prompt"
grep -q ' $' "$final" && fail "trailing blanks kept"
# CR LF and a lone CR are one Enter each; the input ending ends the run.
out=$(printf 'five\r\n40000\r' | "$BIN") || fail "exit status after overflow"
printf '%s\n' "$out" | grep -qx 'Errorr number 6' || fail "overflow line"
printf '%s\n' "$out" | grep -qx 'Redo from start' || fail "redo line"
out=$(printf '3\n' | "$BIN") || fail "end of input"
printf '%s\n' "$out" | sed -n 24p | grep -qx 'Enter appropriate number:' || fail "waiting prompt at the end"
echo "cli: ok"
