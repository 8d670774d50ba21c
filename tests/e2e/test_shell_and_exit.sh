#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Item 32 hands the terminal to the shell and takes it back; item 33 ends with 0.
source "$(dirname "$0")/lib.sh"
start_program

send_line 32
wait_for '^\$$'
send_line 'echo "inside the shell"'
wait_for '^inside the shell$'
send_line exit
wait_for '^Enter appropriate number:$'
expect_row 3 "                              TITRALON 2.0"
screen | grep -q 'inside the shell' && fail "the menu was not drawn anew"

send_line 33
wait_for '^EXIT=0$'
screen | grep -q '^Enter appropriate number:33$' || fail "last screen not left readable"
expect_sane_terminal
echo "shell and exit: ok"
