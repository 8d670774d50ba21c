#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The isotope pattern benchmark, against IsoSpec with the same isotopes, on
# 1,000 formulas of 1 to 10,000 atoms (formulas.py), the fine structure down
# to 1E-3 of the largest peak:
#  - in one process, titralon's fine structure against IsoSpec++'s
#    (titralon_isotope_comparison): the peaks agree within 1E-6 u and 1E-6
#    of probability, and the time, each to the peaks sorted by mass;
#  - as whole processes on one core, `titralon --tsv isotopes --fine -`
#    against the Python form, IsoSpecPy writing the same lines (peer.py);
#  - the 100 kDa protein and C10000, --all and --fine, as whole processes
#    (goal: well under a second).
#   bench/isotope_comparison/run.sh BUILD_DIR [RUNS]
set -euo pipefail
BUILD=$(realpath "$1")
RUNS=${2:-3}
BIN=$BUILD/titralon
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

[ -x "$BUILD/bench/titralon_isotope_comparison" ] ||
  { echo "isotope comparison: not built (IsoSpec++ missing? scripts/setup.sh bench)" >&2; exit 1; }
/usr/bin/python3 -c 'import IsoSpecPy' 2>/dev/null ||
  { echo "isotope comparison: IsoSpecPy missing; scripts/setup.sh bench installs it" >&2; exit 1; }

/usr/bin/python3 "$HERE/formulas.py" 1000 >"$WORK/formulas.txt"
core=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
one_core() { taskset -c "$core" "$@"; }

one_core "$BUILD/bench/titralon_isotope_comparison" "$WORK/formulas.txt" 1e-3 "$RUNS"

# The best wall-clock time in seconds of RUNS runs, standard input from the
# file given first, output thrown away.
best_of() {
  local input=$1 best="" t
  shift
  for _ in $(seq "$RUNS"); do
    t=$( { TIMEFORMAT=%R; time "$@" <"$input" >/dev/null; } 2>&1 )
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  printf '%s\n' "$best"
}

# Both write one line a peak: the same number of lines before the times count.
one_core "$BIN" --tsv isotopes --fine - <"$WORK/formulas.txt" >"$WORK/titralon.tsv"
one_core /usr/bin/python3 "$HERE/peer.py" <"$WORK/formulas.txt" >"$WORK/peer.tsv"
[ "$(wc -l <"$WORK/titralon.tsv")" = "$(wc -l <"$WORK/peer.tsv")" ] ||
  { echo "isotope comparison: titralon and IsoSpecPy wrote different numbers of peaks" >&2; exit 1; }
ours=$(best_of "$WORK/formulas.txt" one_core "$BIN" --tsv isotopes --fine -)
peer=$(best_of "$WORK/formulas.txt" one_core /usr/bin/python3 "$HERE/peer.py")
awk -v ours="$ours" -v peer="$peer" -v peaks="$(($(wc -l <"$WORK/titralon.tsv") - 1))" 'BEGIN {
  printf "fine structure as whole processes, the same 1000 formulas (%d peaks), one core:\n", peaks
  printf "  titralon --tsv isotopes --fine -   %7.3f s\n", ours
  printf "  IsoSpecPy (Python)                 %7.3f s\n", peer
  printf "  ratio                              %7.1fx   (goal: faster than the Python form)  %s\n",
         peer / ours, (ours < peer ? "met" : "MISSED")
}'

echo "large molecules as whole processes, one core (goal: well under a second):"
printf 'C4500H7000N1200O1300S30\n' >"$WORK/protein.txt"
printf 'C10000\n' >"$WORK/carbon.txt"
for case in "protein --all" "protein --fine" "carbon --all" "carbon --fine"; do
  set -- $case
  t=$(best_of "$WORK/$1.txt" one_core "$BIN" --tsv isotopes "$2" -)
  name=$([ "$1" = protein ] && echo "C4500H7000N1200O1300S30" || echo "C10000")
  awk -v t="$t" -v name="$name" -v opt="$2" 'BEGIN {
    printf "  %-24s %-7s %7.3f s  %s\n", name, opt, t, (t < 0.5 ? "met" : "MISSED") }'
done
