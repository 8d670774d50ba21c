#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the environment says about the terminal: the real window size counts,
# not LINES and COLUMNS; an unknown, unusable or missing TERM falls back to a
# basic type (with no usable type at all: test_no_terminfo.sh).
source "$(dirname "$0")/lib.sh"
start_shell

send_line "LINES=25 COLUMNS=60 '$BIN'; echo EXIT=\$?"
wait_for '^Enter appropriate number:$'
expect_row 7 "                                MAIN MENU."
# A resize still counts.
t resize-window -t "$SESSION" -x 70 -y 20
wait_for 'needs a terminal of at least 80x25 \(this one is 70x20\)'
t resize-window -t "$SESSION" -x 80 -y 25
wait_for '^Enter appropriate number:$'
send_line 33
wait_for '^EXIT=0$'
echo "LINES and COLUMNS: ok"

# "dumb" is a known type, but one that cannot place the cursor.
for setting in "TERM=no-such-terminal" "-u TERM" "TERM=" "TERM=dumb"; do
  send_line clear
  send_line "env $setting '$BIN'; echo EXIT=\$?"
  wait_for '^Enter appropriate number:$'
  expect_row 7 "                                MAIN MENU."
  send_line 33
  wait_for '^EXIT=0$'
done
echo "unknown or missing TERM: ok"
