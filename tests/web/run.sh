#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build's tests: the unit tests under Node against the native
# counts, then the page in headless Chromium against the native program.
#   tests/web/run.sh NATIVE_BUILD WEB_BUILD PAGE_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "$1" && pwd) web=$(cd "$2" && pwd) page=$(cd "$3" && pwd)

bash "$here/unit_counts.sh" "$native" "$web"
# shellcheck disable=SC2046 # the imports, one word each
python3 "$here/asyncify_list_check.py" "$web/page-names/titralon.wasm" $(cat "$web/page-names/pausing_imports.txt")

cd "$here"
npm ci --no-audit --no-fund --loglevel=error
TITRALON_BIN="$native/titralon" TITRALON_PAGE="$page" node --test --test-concurrency=1 "$here"/*.test.mjs
