#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The mass batch benchmark: `titralon mass -` over 100,000 formulas (a mix of
# small and large molecules, bench/mass_batch/formulas.mjs) as a whole
# process on one core, against the npm package mf-parser run the same way (a
# Node script reading the same lines, peer.mjs). Prints each one's best time
# of RUNS and the ratio; the goals are under 0.5 s for titralon and at least
# 10 times ahead of the peer.
#   bench/mass_batch/run.sh TITRALON [RUNS]
set -euo pipefail
BIN=$(realpath "$1")
RUNS=${2:-5}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

[ -d "$HERE/node_modules/mf-parser" ] ||
  { echo "mass batch: mf-parser is not installed; scripts/setup.sh bench installs it" >&2; exit 1; }

node "$HERE/formulas.mjs" 100000 >"$WORK/formulas.txt"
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

# Both must have worked every input before their times count.
one_core "$BIN" mass - <"$WORK/formulas.txt" >"$WORK/titralon.out"
one_core node "$HERE/peer.mjs" <"$WORK/formulas.txt" >"$WORK/peer.out"
! grep -q 'error' "$WORK/peer.out" || { echo "mass batch: the peer failed a formula" >&2; exit 1; }

ours=$(best_of one_core "$BIN" mass -)
peer=$(best_of one_core node "$HERE/peer.mjs")
awk -v ours="$ours" -v peer="$peer" 'BEGIN {
  ratio = peer / ours
  printf "mass batch, 100000 formulas, one core, best of '"$RUNS"':\n"
  printf "  titralon mass -        %6.3f s  (goal: under 0.5 s)  %s\n", ours, (ours < 0.5 ? "met" : "MISSED")
  printf "  mf-parser (Node)       %6.3f s\n", peer
  printf "  ratio                  %6.1fx    (goal: at least 10x)  %s\n", ratio, (ratio >= 10 ? "met" : "MISSED")
}'
