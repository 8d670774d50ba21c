#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the program writes where `make run` runs it (the source folder) is
# ignored by git: the compounds files, data-point files, temporary files and
# redo journals; the sources are not.
set -u
SOURCE=$1
cd "$SOURCE" || exit 1
if ! command -v git >/dev/null || ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "skipped: not a git checkout, or no git"
  exit 77
fi
status=0
for name in 1.cpd 12.cpd rates.dat .titralon-Ab12Cd .titralon-redo-0-64768-131 .titralon-redo-1000-2049-7; do
  git check-ignore -q --no-index "$name" || { echo "FAIL: $name is not ignored" >&2; status=1; }
done
for name in README.md src/app/main.cpp fuzz/corpus/compounds/1.cpd; do
  if git check-ignore -q --no-index "$name"; then echo "FAIL: $name is ignored" >&2; status=1; fi
done
[ "$status" = 0 ] && echo "gitignore: the program's files are ignored"
exit "$status"
