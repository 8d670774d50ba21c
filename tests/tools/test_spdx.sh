#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence-line script on a small tree of its own: the line in each
# language's comment form, after a first line that must stay first, nothing
# for a file that is no source file; a second run changes nothing; --check
# names a file without the line and fails.
set -u
SPDX=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree="$WORK/tree"
mkdir -p "$tree/src" "$tree/man" "$tree/scripts" "$tree/web"
printf '#pragma once\n' >"$tree/src/a.h"
printf '#!/usr/bin/env bash\necho hi\n' >"$tree/scripts/run.sh"
chmod 755 "$tree/scripts/run.sh"
printf '<!DOCTYPE html>\n<html></html>\n' >"$tree/web/index.html"
printf "'\\\\\" t\n.TH X 1\n" >"$tree/man/x.1"
printf 'p { }\n' >"$tree/web/page.css"
printf 'add_library(a a.cpp)\n' >"$tree/src/CMakeLists.txt"
printf '{"name": "x"}\n' >"$tree/web/package.json"

"$SPDX" --check "$tree" >/dev/null 2>&1 && fail "--check passes a tree without the line"
"$SPDX" "$tree" >/dev/null || fail "the script failed"
expect() {  # FILE LINE-NUMBER TEXT
  [ "$(sed -n "$2p" "$tree/$1")" = "$3" ] || fail "$1 line $2: $(sed -n "$2p" "$tree/$1")"
}
expect src/a.h 1 '// SPDX-License-Identifier: MIT'
expect src/a.h 2 '#pragma once'
expect scripts/run.sh 1 '#!/usr/bin/env bash'
expect scripts/run.sh 2 '# SPDX-License-Identifier: MIT'
[ -x "$tree/scripts/run.sh" ] || fail "run.sh lost its execute bit"
expect web/index.html 1 '<!DOCTYPE html>'
expect web/index.html 2 '<!-- SPDX-License-Identifier: MIT -->'
expect man/x.1 1 "'\\\" t"
expect man/x.1 2 '.\" SPDX-License-Identifier: MIT'
expect web/page.css 1 '/* SPDX-License-Identifier: MIT */'
expect src/CMakeLists.txt 1 '# SPDX-License-Identifier: MIT'
expect web/package.json 1 '{"name": "x"}'

before=$(cd "$tree" && find . -type f | sort | xargs md5sum)
"$SPDX" "$tree" >/dev/null || fail "the second run failed"
[ "$(cd "$tree" && find . -type f | sort | xargs md5sum)" = "$before" ] || fail "a second run changed files"
"$SPDX" --check "$tree" >/dev/null || fail "--check fails a tree that has the line everywhere"

sed -i 1d "$tree/src/a.h"
out=$("$SPDX" --check "$tree" 2>&1) && fail "--check passes a file without the line"
[[ $out == *"src/a.h"* ]] || fail "--check does not name src/a.h: $out"
echo "spdx script: ok"
