#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A terminal too small shows a notice; back at 80x25 the screen is redrawn.
source "$(dirname "$0")/lib.sh"
start_program

t resize-window -t "$SESSION" -x 70 -y 20
wait_for 'needs a terminal of at least 80x25'
t resize-window -t "$SESSION" -x 80 -y 25
wait_for '^Enter appropriate number:$'
# Too narrow for the notice on one row: it goes on, between words, on the next.
t resize-window -t "$SESSION" -x 60 -y 20
wait_for '^60x20\)\.$'
expect_row 1 "Titralon needs a terminal of at least 80x25 (this one is"
t resize-window -t "$SESSION" -x 80 -y 25
wait_for '^Enter appropriate number:$'
expect_row 7 "                                MAIN MENU."
send_line 33
wait_for '^EXIT=0$'
echo "resize: ok"
