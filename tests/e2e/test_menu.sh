#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The menu as drawn, the prompt's answers, and the last screen left readable.
source "$(dirname "$0")/lib.sh"
start_program

# While the number is typed the menu has scrolled once: the frame is on row 1.
expect_row 1 "              ************************************************"
expect_row 3 "                              TITRALON 2.0"
expect_row 7 "                                MAIN MENU."
expect_row 9 "UNIT CONVERSIONS  1. Energy and Spectroscopy      5. Solvent Mixture Composition"
expect_row 22 "                                                 33. Exit to DOS"
expect_row 24 "Enter appropriate number:"
# The blue band (background 4 in the terminal's colours) and the light blue frame.
# (tmux writes only the changes of colour, so look for them in the whole capture.)
screen_colours | sed -n 2p | grep -q $'\e\\[44m' || fail "band colours"
screen_colours | sed -n 3p | grep -q $'\e\\[36m TITRALON 2.0' || fail "title colour"
screen_colours | sed -n 1p | grep -q $'\e\\[94m \\*\\*\\*' || fail "frame colour"

send_line five
wait_for '^Redo from start$'
expect_row 21 "Enter appropriate number:five"
expect_row 22 ""
expect_row 23 "Redo from start"
expect_row 24 "Enter appropriate number:"
send_line -1
wait_for '^Illegal function call \(e\.g\. log\(-1\)\. Check your data\.$'
wait_for '^Press any key to continue$'
screen_colours | grep 'Illegal function call' | grep -q $'\e\\[5m' || fail "message does not blink"
send_keys x
wait_for '^Enter appropriate number:$'
expect_row 3 "                              TITRALON 2.0"

# A number beyond the integer range is an unknown item: the menu again.
send_line 40000
wait_for '^Enter appropriate number:$'
expect_row 3 "                              TITRALON 2.0"
expect_row 23 ""
# A result beyond single precision: its number, what happened, and after a key the menu.
send_line 1
wait_for '^\? *$'
send_line '1E+38,kJ,J'
wait_for '^A number is beyond the range this calculation can hold\. Check your data\.$'
screen | grep -q 'Errorr number 6 *$' || fail "the condition's number"
wait_for '^Press any key to continue$'
send_keys x
wait_for '^Enter appropriate number:$'
send_line 33
wait_for '^EXIT=0$'
screen | grep -q 'MAIN MENU\.' || fail "last screen not left readable"
echo "menu: ok"
