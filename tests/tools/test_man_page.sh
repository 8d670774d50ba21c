#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The man page renders without warnings, carries the program's version and
# lists every item of the program's own menu. Without man (scripts/setup.sh
# test installs it) the other checks run and the test reports itself skipped.
set -u
BIN=$(realpath "$1") PAGE=$(realpath "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(groff -t -man -ww -z "$PAGE" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warnings: $warnings"

version=$("$BIN" --version)
grep -q "^\.TH TITRALON 1 \"[^\"]*\" \"$version\"" "$PAGE" || fail "the page's title line lacks \"$version\""

# The menu as the program draws it (headless, before any key): "N. Text"
# items, two to a row, separated by runs of blanks; and the page's MENU
# table, "N<tab>Text<tab>what it is" between its rule and its end. The two
# lists are the same items, in order of number.
menu=$(printf '' | "$BIN")
items=$(printf '%s\n' "$menu" | sed 's/   */\n/g' | sed -n 's/^ *\([0-9][0-9]*\)\. \(.*\)$/\1\t\2/p' |
  sort -n)
[ -n "$items" ] || fail "no menu items read from the program's menu: $menu"
listed=$(sed -n '/^\.SH MENU/,/^\.TE/p' "$PAGE" | sed -n '/^_$/,/^\.TE/s/^\([0-9][0-9]*\)	\([^	]*\)	.*/\1\t\2/p' |
  sort -n)
[ "$items" = "$listed" ] ||
  fail "the menu's items and the page's MENU table differ (< menu, > page):
$(diff <(printf '%s\n' "$items") <(printf '%s\n' "$listed"))"
# Every command that --help lists has its entry in the page's COMMANDS.
commands=$("$BIN" --help | sed -n '/^Commands/,/^$/s/^  \([a-z][a-z]*\)\( [a-z][a-z]*\)\{0,1\}.*/\1\2/p' |
  sed 's/ [A-Z].*//; s/ \[.*//; s/ -$//')
[ "$(printf '%s\n' "$commands" | wc -l)" -ge 7 ] || fail "expected at least 7 commands in --help, read: $commands"
page=$(MANWIDTH=200 man -l "$PAGE" 2>/dev/null || groff -t -man -Tutf8 "$PAGE" | col -b)
while IFS= read -r command; do
  printf '%s\n' "$page" | sed -n '/^COMMANDS/,/^MENU/p' | grep -q "^       $command\b" ||
    fail "command [$command] has no entry in the page's COMMANDS"
done <<<"$commands"
command -v man >/dev/null || { echo "man page: skipped (no man for man --warnings)"; exit 77; }
warnings=$(MANWIDTH=80 man --warnings -l "$PAGE" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warnings: $warnings"
echo "man page: ok"
