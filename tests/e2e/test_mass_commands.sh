#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# mass and isotopes through the real binary: a batch of 1,000 formulas with a
# bad line in the middle, each output form of one formula, and the statuses.
set -u
BIN=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1

for i in $(seq 1 1000); do
  if [ "$i" -eq 500 ]; then
    echo "C6H12Qq6"
  elif [ "$i" -eq 1000 ]; then
    echo "C999H999O99"  # as many atoms as a group may hold
  else
    echo "C${i}H$((i % 990 + 3))"
  fi
done >in.txt
"$BIN" --tsv mass --classic --ion '[M+H]+' - <in.txt >out.tsv 2>err.txt
[ $? -eq 1 ] || fail "a batch with a bad line should exit 1"
[ "$(wc -l <out.tsv)" -eq 1001 ] || fail "not 1000 results and a header: $(wc -l <out.tsv)"
[ "$(sed -n 1p out.tsv)" = "$(printf 'formula\taverage_mass\tcomposition\tmonoisotopic_mass\t[M+H]+\tion_errors\terror')" ] ||
  fail "header: $(sed -n 1p out.tsv)"
# Methane: 12 + 4 x 1.007825031898 = 16.031300127592, [M+H]+ 17.038576579581.
[ "$(sed -n 2p out.tsv)" = "$(printf 'C1H4\t16.04276\tC=74.86867;H=25.13134\t16.031300\t17.038577\t\t')" ] ||
  fail "first: $(sed -n 2p out.tsv)"
[ "$(sed -n 501p out.tsv)" = "$(printf "C6H12Qq6\t\t\t\t\t\tunknown element 'Qq'")" ] ||
  fail "bad line: $(sed -n 501p out.tsv)"
# 999 x 12 + 999 x 1.007825031898 + 99 x 15.99491461926 = 14578.313754172842.
[ "$(sed -n 1001p out.tsv | cut -f1,4)" = "$(printf 'C999H999O99\t14578.313754')" ] ||
  fail "last: $(sed -n 1001p out.tsv)"
[ "$(cat err.txt)" = "titralon: mass: C6H12Qq6: unknown element 'Qq'" ] || fail "message: $(cat err.txt)"

# Today's weights and the chemists' grammar by default: 4 x 47.867.
[ "$("$BIN" --tsv mass 'Ti4' | sed -n 2p | cut -f2)" = "191.468000" ] || fail "today's weights"
[ "$("$BIN" --tsv mass 'CuSO4·5H2O' | sed -n 2p | cut -f2)" = "249.677000" ] || fail "a hydrate"

# One formula in JSON, then the isotope pattern of a line from a pipe.
[ "$("$BIN" --json mass --ion '[M-H]-' C8H10N4O2 | cut -c1-40)" = '{"formula":"C8H10N4O2","average_mass":19' ] ||
  fail "json"
[ "$(echo CHBr3 | "$BIN" --tsv isotopes - | sed -n 2p | cut -f3)" = "249.762838" ] || fail "isotopes"
[ "$(echo CHBr3 | "$BIN" --tsv isotopes --classic - | sed -n 2p | cut -f3)" = "249.7628" ] ||
  fail "isotopes --classic"

"$BIN" isotopes --classic C2H6S >/dev/null 2>&1
[ $? -eq 1 ] || fail "an element the isotope screen does not know should exit 1"
"$BIN" mass --ion '[M+H' C >/dev/null 2>usage.txt
[ $? -eq 2 ] || fail "a bad ion should exit 2"
grep -q '^Usage: titralon \[--json|--tsv\] mass' usage.txt || fail "no usage on standard error"
echo "mass commands: ok"
