#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl-C (and SIGTERM) leave the last screen readable on the normal screen,
# as the program's own end does, above the shell's next prompt.
source "$(dirname "$0")/lib.sh"
start_program

send_line 1
wait_for '^       num\. value , unit , new unit$'
send_keys -l '5, kcal'
wait_for '^\? 5, kcal$'
send_keys C-c
wait_for '^\$'
expect_row 6 "                        Energy and Spectroscopy Units"
expect_row 23 "? 5, kcal"
send_line 'echo STATUS=$?'
wait_for '^STATUS=130$'
expect_sane_terminal

send_line clear
send_line "'$BIN'; echo EXIT=\$?"
wait_for '^Enter appropriate number:$'
signal_program TERM
wait_for '^EXIT=143$'
screen | grep -q '^                                MAIN MENU\.$' || fail "SIGTERM left no menu on the screen"
expect_sane_terminal

# A terminal without an alternate screen: the last screen starts on a line of
# its own at the bottom, as after item 33, with none of the description's
# delays ($<2> in vt100's) written as text.
send_line clear
send_line "TERM=vt100 '$BIN'"
wait_for '^Enter appropriate number:$'
send_keys C-c
wait_for '^\$ *$'
# The screen and what has scrolled off it.
history=$(t capture-pane -p -S -100 -t "$SESSION")
grep -q '[$]<' <<<"$history" && fail "a delay of the terminal description was written as text"
grep -q '^                                MAIN MENU\.$' <<<"$history" || fail "Ctrl-C left no menu on a vt100"
grep -q 'number:.*[*]' <<<"$history" && fail "the last screen was written on the prompt's line"
expect_sane_terminal
echo "interrupt screen: ok"
