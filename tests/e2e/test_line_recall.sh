#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Line recall: at a prompt that takes a typed line, Up and Down step through
# the lines typed before at that prompt in this run, and Enter takes the line
# shown.
source "$(dirname "$0")/lib.sh"
start_program

send_line 1
wait_for '^       num\. value , unit , new unit$'
send_line '5, kcal, kJ'
wait_for "^Press 'c' to continue"
send_keys c
wait_for '^\?$'
send_line '1, eV, kJ'
wait_for "^Press 'c' to continue"
send_keys c
wait_for '^\?$'
# Up shows the last line typed here, Up again the one before, Down the last again.
send_keys Up
wait_for '^\? 1, eV, kJ$'
send_keys Up
wait_for '^\? 5, kcal, kJ$'
send_keys Up
wait_for '^\? 5, kcal, kJ$'
send_keys Down
wait_for '^\? 1, eV, kJ$'
# Past the newest comes back the line being typed (here empty), then Up again.
send_keys Down
wait_for '^\?$'
send_keys Up Up Enter
wait_for '^ 5 kcal = 20\.934 kJ$'
send_keys m
wait_for '^Enter appropriate number:$'
# The menu's prompt recalls only what was typed at it.
send_keys Up
wait_for '^Enter appropriate number:1$'
send_keys Up
wait_for '^Enter appropriate number:1$'
send_keys BSpace
send_line 33
wait_for '^EXIT=0$'
echo "line recall: ok"
