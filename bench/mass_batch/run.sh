#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The mass batch benchmark: `titralon --tsv mass -` over 1,000,000 formulas
# (a mix of small and large molecules, bench/mass_batch/formulas.mjs) with
# the seven default ions, as a whole process on one core, against
#  - a plain C loop that parses the same formulas and prints the same fields
#    with printf (plain_loop.c, built here with cc -O2; its output must be
#    byte for byte the same as titralon's), and
#  - the npm package mf-parser run the same way (a Node script reading the
#    same lines, peer.mjs).
# Prints each one's best time of RUNS, the ratios and the largest resident
# memory at 100,000 and at 1,000,000 formulas; the goals are within 1.5x the
# C loop, at least 15x ahead of the peer, and flat memory.
#   bench/mass_batch/run.sh TITRALON [RUNS]
set -euo pipefail
BIN=$(realpath "$1")
RUNS=${2:-3}
COUNT=1000000
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

[ -d "$HERE/node_modules/mf-parser" ] ||
  { echo "mass batch: mf-parser is not installed; scripts/setup.sh bench installs it" >&2; exit 1; }

node "$HERE/formulas.mjs" "$COUNT" >"$WORK/formulas.txt"
head -n 100000 "$WORK/formulas.txt" >"$WORK/small.txt"
cc -O2 -o "$WORK/plain_loop" "$HERE/plain_loop.c"
# One core: the first the process may run on.
core=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
one_core() { taskset -c "$core" "$@"; }

# The best wall-clock time in seconds of RUNS runs of the command, its
# output thrown away; standard input from the batch.
best_of() {
  local best="" t
  for _ in $(seq "$RUNS"); do
    t=$( { TIMEFORMAT=%R; time "$@" <"$WORK/formulas.txt" >/dev/null; } 2>&1 )
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  printf '%s\n' "$best"
}

# All must have worked every input before their times count, and the C loop
# must have printed what titralon printed.
one_core "$BIN" --tsv mass - <"$WORK/formulas.txt" >"$WORK/titralon.out"
one_core "$WORK/plain_loop" <"$WORK/formulas.txt" >"$WORK/plain.out"
cmp -s "$WORK/titralon.out" "$WORK/plain.out" ||
  { echo "mass batch: the C loop's output differs from titralon's" >&2; exit 1; }
one_core node "$HERE/peer.mjs" <"$WORK/formulas.txt" >"$WORK/peer.out"
! grep -q 'error' "$WORK/peer.out" || { echo "mass batch: the peer failed a formula" >&2; exit 1; }

# The largest resident set in KB of a run over a batch.
peak_kb() { /usr/bin/time -f %M "$BIN" --tsv mass - <"$1" 2>&1 >/dev/null | tail -n 1; }

ours=$(best_of one_core "$BIN" --tsv mass -)
plain=$(best_of one_core "$WORK/plain_loop")
peer=$(best_of one_core node "$HERE/peer.mjs")
small_kb=$(peak_kb "$WORK/small.txt")
large_kb=$(peak_kb "$WORK/formulas.txt")
awk -v ours="$ours" -v plain="$plain" -v peer="$peer" -v small="$small_kb" -v large="$large_kb" 'BEGIN {
  c = ours / plain
  p = peer / ours
  m = large / small
  printf "mass batch, '"$COUNT"' formulas, seven ions, one core, best of '"$RUNS"':\n"
  printf "  titralon --tsv mass -  %6.3f s\n", ours
  printf "  plain C loop (printf)  %6.3f s\n", plain
  printf "  mf-parser (Node)       %6.3f s\n", peer
  printf "  titralon / C loop      %6.2fx    (goal: at most 1.5x)   %s\n", c, (c <= 1.5 ? "met" : "MISSED")
  printf "  mf-parser / titralon   %6.1fx    (goal: at least 15x)   %s\n", p, (p >= 15 ? "met" : "MISSED")
  printf "  memory, 1e5 -> 1e6     %d KB -> %d KB (%.2fx; goal: flat)  %s\n", small, large, m, (m < 1.2 ? "met" : "MISSED")
}'
