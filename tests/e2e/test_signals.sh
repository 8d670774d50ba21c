#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl-C and SIGTERM leave the terminal in its normal mode; Ctrl-Z suspends and
# the screen comes back on resume.
source "$(dirname "$0")/lib.sh"
start_program

send_keys C-c
wait_for '^\$'
send_line 'echo STATUS=$?'
wait_for '^STATUS=130$'
expect_sane_terminal

send_line clear
send_line "'$BIN'; echo EXIT=\$?"
wait_for '^Enter appropriate number:$'
signal_program TERM
wait_for '^EXIT=143$'
expect_sane_terminal

# Every signal whose default ends the program does as SIGTERM does.
for sig in USR1:138 ALRM:142 USR2:140; do
  send_line clear
  send_line "'$BIN'; echo EXIT=\$?"
  wait_for '^Enter appropriate number:$'
  signal_program "${sig%%:*}"
  wait_for "^EXIT=${sig##*:}$"
  expect_sane_terminal
done

send_line "'$BIN'; echo EXIT=\$?"
wait_for '^Enter appropriate number:$'
send_keys 1 2
send_keys C-z
wait_for '^\$'
send_line fg
wait_for '^Enter appropriate number:12$'
expect_row 7 "                                MAIN MENU."
send_keys BSpace BSpace
send_line 33
wait_for '^Enter appropriate number:33$'
wait_for '^\$'
send_line 'echo STATUS=$?'
wait_for '^STATUS=0$'
expect_sane_terminal
echo "signals: ok"

# A crash signal still gives the terminal back.
send_line clear
send_line "'$BIN'; echo EXIT=\$?"
wait_for '^Enter appropriate number:$'
signal_program SEGV
wait_for '^EXIT=139$'
expect_sane_terminal
echo "crash: ok"
