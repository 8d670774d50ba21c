#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command line: --help and --version exit 0, anything else exits 2; with
# standard input not a terminal the keys come from it and the final screen
# goes to standard output.
set -u
BIN=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

"$BIN" --help | grep -q '^Usage: titralon' || fail "--help"
"$BIN" --version | grep -Eq '^titralon [0-9]+\.[0-9]+' || fail "--version"
"$BIN" --bogus 2>/dev/null && fail "--bogus should fail"
"$BIN" --bogus 2>&1 | grep -q '^Usage: titralon' || fail "usage line"
"$BIN" x y >/dev/null 2>&1; [ $? -eq 2 ] || fail "two arguments should exit 2"

final=$(mktemp)
trap 'rm -f "$final"' EXIT
printf '33\n' | "$BIN" >"$final" || fail "exit status"
[ "$(wc -l <"$final")" -eq 25 ] || fail "not 25 lines"
sed -n 23p "$final" | grep -qx 'Enter appropriate number:33' || fail "menu prompt"
grep -q ' $' "$final" && fail "trailing blanks kept"
# CR LF and a lone CR are one Enter each; the input ending ends the run.
out=$(printf 'five\r\n40000\r\n' | "$BIN") || fail "exit status after an unknown item"
printf '%s\n' "$out" | sed -n 24p | grep -qx 'Enter appropriate number:' || fail "40000: the menu again"
out=$(printf 'five\r\n1\r\n1E+38,kJ,J\r' | "$BIN") || fail "exit status after overflow"
printf '%s\n' "$out" | grep -qx '.*Errorr number 6' || fail "overflow line"
printf '%s\n' "$out" | grep -qx 'A number is beyond the range this calculation can hold. Check your data.' ||
  fail "overflow sentence"
printf '%s\n' "$out" | grep -qx 'Press any key to continue' || fail "overflow key"
# 34 is a wrong number whatever items the menu has: the menu again.
out=$(printf '34\n' | "$BIN") || fail "end of input"
printf '%s\n' "$out" | sed -n 24p | grep -qx 'Enter appropriate number:' || fail "waiting prompt at the end"

# A malformed byte is one key of its own: the Enter after a stray lead byte
# still ends the line, and the 33 after it ends the program.
printf '\xc3\n33\n' | "$BIN" >"$final" || fail "exit status after a stray byte"
[ "$(wc -l <"$final")" -eq 25 ] || fail "stray byte: not 25 lines"
sed -n 20,23p "$final" | cmp -s - <(printf '%s\n' \
  'Enter appropriate number:├' '' 'Redo from start' 'Enter appropriate number:33') ||
  fail "stray byte: $(sed -n 20,23p "$final")"

# What the program writes out is printable: an overlong Esc shows as its
# three bytes' own characters, C1 controls as U+FFFD, and no control but the
# line feed reaches the output.
printf '25\n\xe0\x80\x9b[2J\xc2\x85\xc2\x9b\n' | "$BIN" >"$final" || fail "exit status"
grep -qx '? αÇ¢\[2J��' "$final" || fail "typed line: $(sed -n 11p "$final")"
[ "$(tr -dc '\000-\011\013-\037\177' <"$final" | wc -c)" -eq 0 ] &&
  ! LC_ALL=C grep -q $'\xc2[\x80-\x9f]' "$final" || fail "a control character reached the output"

# Bytes 0x80 to 0xFF, each malformed on its own here, stand for their code
# page 437 characters (typed at the menu prompt, shown on rows 23 and 24).
high=$(printf "$(printf '\\x%x' $(seq 128 255))")
expected="Enter appropriate number:$(printf '%s' "$high" | iconv -f CP437 -t UTF-8)"
out=$(printf '%s' "$high" | "$BIN") || fail "exit status"
[ "$(printf '%s\n' "$out" | sed -n 23,24p | tr -d '\n')" = "$expected" ] ||
  fail "code page 437: $(printf '%s\n' "$out" | sed -n 23,24p)"

# Output that cannot be written is reported, with a non-zero status: on a
# full device and on a closed standard output.
for target in /dev/full closed; do
  for args in "" --help --version; do
    if [ "$target" = closed ]; then
      printf '33\n' | "$BIN" $args >&- 2>"$final"
    else
      printf '33\n' | "$BIN" $args >"$target" 2>"$final"
    fi
    status=$?
    [ "$status" -ne 0 ] || fail "$target ${args:-dump}: status 0"
    grep -q '^titralon: cannot write to standard output: ' "$final" ||
      fail "$target ${args:-dump}: no word on standard error"
  done
done

echo "cli: ok"
