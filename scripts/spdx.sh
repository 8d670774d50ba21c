#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence line at the head of every source file: "SPDX-License-Identifier:
# MIT" in the comment form of the file's language. Adds it where it is
# missing and leaves every other file as it is, so that running it again
# changes nothing; with --check it changes nothing at all and lists the files
# that lack the line (and fails when there are any).
#
#   scripts/spdx.sh [--check] [ROOT]
#
# The source files: C++ (.cpp .cc .h .hpp), JavaScript (.js .mjs), CSS, linker
# scripts (.ld), HTML,
# CMake (.cmake, CMakeLists.txt), shell (.sh, .ci/run), Python, the
# Makefile, the man page, the tool settings (.clang-format, .clang-tidy) and
# the fuzz dictionaries; the tracked files when ROOT is a git work tree,
# else every file under ROOT but build/, node_modules/ and .git/. The line
# goes first, or second after a line that must stay first: #!, an XML or
# HTML declaration, a man page's preprocessor line.
set -euo pipefail

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
readonly tag="SPDX-License-Identifier: MIT"

# The comment that carries the line in a file, or nothing for a file that is
# no source file.
comment_for() {
  case $1 in
    *.cpp | *.cc | *.h | *.hpp | *.js | *.mjs) echo "// $tag" ;;
    *.css | *.ld) echo "/* $tag */" ;;
    *.html) echo "<!-- $tag -->" ;;
    *.cmake | */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | *.dict | Makefile | */Makefile | \
      .ci/run | .clang-format | .clang-tidy)
      echo "# $tag" ;;
    man/*.[1-9]) echo ".\\\" $tag" ;;
  esac
}

files() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files
  else
    (cd "$root" && find . -type f -not -path './build/*' -not -path '*/node_modules/*' \
      -not -path './.git/*' | sed 's|^\./||')
  fi
}

missing=()
while IFS= read -r file; do
  line=$(comment_for "$file")
  [ -n "$line" ] || continue
  path="$root/$file"
  [ -f "$path" ] || continue
  head -n 5 "$path" | grep -q "SPDX-License-Identifier:" && continue
  missing+=("$file")
  $check && continue
  first=$(head -n 1 "$path")
  tmp=$(mktemp "$path.XXXXXX")
  case $first in
    '#!'* | '<?xml'* | '<!DOCTYPE'* | '<!doctype'* | "'\\\""*)
      { printf '%s\n%s\n' "$first" "$line"; tail -n +2 "$path"; } >"$tmp" ;;
    *) { printf '%s\n' "$line"; cat "$path"; } >"$tmp" ;;
  esac
  chmod --reference="$path" "$tmp"
  mv "$tmp" "$path"
done < <(files)

if $check; then
  if [ ${#missing[@]} -gt 0 ]; then
    printf 'no "%s" line in: %s\n' "$tag" "${missing[*]}" >&2
    echo "scripts/spdx.sh adds it." >&2
    exit 1
  fi
  echo "spdx: every source file carries the licence line"
else
  printf 'spdx: added the licence line to %d files\n' "${#missing[@]}"
fi
