#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A save refused by the system keeps the old file and the typed compound;
# once the folder and the file are writable again, trying again writes it.
# Root writes every file, so when the tests run as root the program runs as
# user nobody (setpriv), whom a read-only file stops.
source "$(dirname "$0")/lib.sh"

RUN_AS=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "compounds save: skipped (no setpriv)"; exit 77; }
  RUN_AS="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi

ONE=$(mktemp)
trap 'cleanup; rm -f "$ONE"' EXIT
for n in $(seq 15); do printf 'one %s\r\n' "$n"; done > "$ONE"
cp "$ONE" "$WORKDIR/1.cpd"
chmod 444 "$WORKDIR/1.cpd" # a file its user may write is written in place
chmod 555 "$WORKDIR"

start_shell
send_line "$RUN_AS '$BIN'; echo EXIT=\$?"
wait_for 'Enter appropriate number:' 5
send_line 30
wait_for '^Enter appropriate response:$'
send_line +
wait_for '^   Compound name:$'
for n in $(seq 15); do send_line "two $n"; done
wait_for "^press 'm' to return to main menu $|^press 'm' to return to main menu$"
wait_for '^Cannot save 1\.cpd: Permission denied\.$'
wait_for "^Press 'r' to try again, press 'g' to give up \(the changes are not saved\)$"
cmp -s "$ONE" "$WORKDIR/1.cpd" || fail "1.cpd changed by the refused save"

chmod 777 "$WORKDIR"
chmod 666 "$WORKDIR/1.cpd"  # root's file, which nobody may now write (in place)
send_keys r
for _ in $(seq 50); do [ "$(wc -l < "$WORKDIR/1.cpd")" = 30 ] && break; sleep 0.1; done
[ "$(wc -l < "$WORKDIR/1.cpd")" = 30 ] || fail "the compound was not saved on the retry"
send_keys m
wait_for '^Enter appropriate number:$'

grep -q '^two 15'$'\r''$' "$WORKDIR/1.cpd" || fail "the typed compound is not in 1.cpd"
cmp -s "$ONE" <(head -15 "$WORKDIR/1.cpd") || fail "the first compound changed"
send_line 33
wait_for '^EXIT=0$'
echo "compounds save: ok"

# A compound typed in full is on disk before the key that leads on: the
# program killed at the question (the terminal closed) loses nothing.
send_line "rm -f 1.cpd; '$BIN'; echo EXIT=\$?"
wait_for '^Enter appropriate number:$'
send_line 30
wait_for '^   Compound name:$'
for n in $(seq 15); do send_line "three $n"; done
wait_for "^press 'm' to return to main menu $|^press 'm' to return to main menu$"
signal_program HUP
wait_for '^EXIT=129$'
[ "$(wc -l < "$WORKDIR/1.cpd")" = 15 ] || fail "the compound was lost by the kill at the question"
grep -q '^three 15'$'\r''$' "$WORKDIR/1.cpd" || fail "the typed compound is not in 1.cpd"
echo "compounds kill at the question: ok"
