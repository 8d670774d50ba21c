#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# NO_COLOR leaves out the colours but keeps the blinking and the layout.
source "$(dirname "$0")/lib.sh"
EXTRA_ENV="NO_COLOR=1" start_program
expect_row 3 "                              TITRALON 2.0"
screen_colours | grep -q $'\e\\[[34][0-9]m' && fail "colours shown with NO_COLOR"
send_line -1
wait_for '^Press any key to continue$'
screen_colours | grep 'Illegal function call' | grep -q $'\e\\[5m' || fail "blinking lost with NO_COLOR"
send_keys x
send_line 33
wait_for '^EXIT=0$'
echo "no colour: ok"
