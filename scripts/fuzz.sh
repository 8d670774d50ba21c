#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every libFuzzer target of a fuzz build for a while, several at once.
#
#   scripts/fuzz.sh BUILD SECONDS
#
# Each target starts from its seed corpus in fuzz/corpus/<target> and from
# what earlier runs found (BUILD/fuzz-corpus/<target>, where new inputs go,
# so the repository's seeds stay as they are). FUZZ_SEED fixes libFuzzer's
# random seed (CI uses 1); FUZZ_JOBS is how many targets run at once
# (default: the number of processors). The summary gives per target the
# executions, executions per second, libFuzzer's corpus (inputs/bytes), the
# corpus files kept, and the coverage (edges). An input that crashes, hangs or
# breaks a check is kept in BUILD/fuzz-findings/ and the script fails.
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD SECONDS" >&2; exit 2; }
build=$(realpath "$1") seconds=$2
source=$(realpath "$(dirname "$0")/..")
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
seed=${FUZZ_SEED:-0}

mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -name '*_fuzz' -type f -executable -printf '%f\n' | sort)
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets in $build/fuzz" >&2; exit 1; }

# The longest input each target is given: the whole-program run is kept to
# a few hundred keys, so that one input is one short session.
max_len() {
  case $1 in
    program_fuzz) echo 400 ;;
    number_format_fuzz) echo 8 ;;
    *) echo 2048 ;;
  esac
}

run_target() {
  local t=$1 work="$build/fuzz-corpus/$1" findings="$build/fuzz-findings/$1" log="$build/fuzz-logs/$1.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  local dict=()
  [ -f "$source/fuzz/$t.dict" ] && dict=(-dict="$source/fuzz/$t.dict")
  "$build/fuzz/$t" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(max_len "$t")" -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" \
    "$work" "$source/fuzz/corpus/$t" >"$log" 2>&1
  echo $? >"$log.status"
}
export -f run_target max_len
export build source seconds seed

echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at a time, seed $seed"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'

stat() { sed -n "s/^stat::$2: *//p" "$1" | tail -n 1; }
failed=0
printf '\n%-20s %11s %8s %8s %6s %6s  %s\n' target executions "exec/s" corpus files cov result
for t in "${targets[@]}"; do
  log="$build/fuzz-logs/$t.log"
  status=$(cat "$log.status" 2>/dev/null || echo 1)
  files=$(find "$build/fuzz-corpus/$t" "$source/fuzz/corpus/$t" -type f 2>/dev/null | wc -l)
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -n 1 | cut -d' ' -f2)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  result=ok
  if [ "$status" != 0 ]; then
    failed=1
    result="FINDING ($(ls "$build/fuzz-findings/$t" | head -n 1)), see $log"
  fi
  printf '%-20s %11s %8s %8s %6s %6s  %s\n' "$t" "$(stat "$log" number_of_executed_units)" \
    "$(stat "$log" average_exec_per_sec)" "${corpus:-?}" "$files" "${cov:-?}" "$result"
done
exit $failed
