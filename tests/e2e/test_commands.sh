#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The commands of the real binary: batches through pipes with a bad line in
# the middle, the exit statuses, a data-point file on standard input, the
# transcript's screens and a full standard output.
set -u
BIN=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1

# 1,000 conversions with a bad line in the middle: 1,000 results in order,
# one message, status 1.
for i in $(seq 1 1000); do
  if [ "$i" -eq 500 ]; then echo "1 parsnip kJ"; else echo "$i kcal kJ"; fi
done >in.txt
"$BIN" --tsv convert - <in.txt >out.tsv 2>err.txt
[ $? -eq 1 ] || fail "a batch with a bad line should exit 1"
[ "$(wc -l <out.tsv)" -eq 1001 ] || fail "not 1000 results and a header: $(wc -l <out.tsv)"
[ "$(sed -n 2p out.tsv)" = "$(printf '1\tkcal\tkJ\t4.1868\t')" ] || fail "first: $(sed -n 2p out.tsv)"
[ "$(sed -n 501p out.tsv)" = "$(printf "1\tparsnip\tkJ\t\tunknown unit 'parsnip'")" ] ||
  fail "bad line: $(sed -n 501p out.tsv)"
[ "$(sed -n 1001p out.tsv)" = "$(printf '1000\tkcal\tkJ\t4186.8\t')" ] || fail "last: $(sed -n 1001p out.tsv)"
[ "$(cat err.txt)" = "titralon: convert: 1 parsnip kJ: unknown unit 'parsnip'" ] || fail "message: $(cat err.txt)"

# Exit statuses: every input worked, one failed, usage (on standard error).
"$BIN" convert 1 atm Torr >/dev/null || fail "a good conversion should exit 0"
"$BIN" convert 1 atm >/dev/null 2>usage.txt
[ $? -eq 2 ] || fail "a missing unit should exit 2"
grep -q '^Usage: titralon' usage.txt || fail "no usage on standard error"
"$BIN" --json fit absent.dat >/dev/null 2>&1
[ $? -eq 1 ] || fail "a missing file should exit 1"

# A data-point file on standard input, as item 19 saves it.
printf ' 3 \r\n 0             0 \r\n 1             1 \r\n 2             1 \r\n' |
  "$BIN" --tsv fit - >fit.tsv || fail "fit of standard input"
[ "$(sed -n 2p fit.tsv | cut -f2-5,15)" = "$(printf '3\t1\t0.5\t0.16666666666666663\t0.2041241452319315')" ] ||
  fail "fit: $(sed -n 2p fit.tsv)"

# The transcript: a form feed line after each screen of 25 rows.
printf '1\n1, kcal, kJ\nm33\n' | "$BIN" --transcript >transcript.txt || fail "transcript status"
[ "$(grep -c $'^\f$' transcript.txt)" -eq 5 ] || fail "not 5 screens"
[ "$(wc -l <transcript.txt)" -eq 130 ] || fail "not 5 screens of 26 lines"
grep -qx ' 1 kcal = 4.1868 kJ' transcript.txt || fail "the result screen"

# Results that cannot be written are reported.
"$BIN" convert 1 atm Torr >/dev/full 2>err.txt
[ $? -eq 1 ] || fail "a full device should exit 1"
grep -q 'cannot write' err.txt || fail "no message for a full device"
echo "commands: ok"
