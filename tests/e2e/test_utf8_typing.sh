#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Typed UTF-8 shows as typed, one character a cell; a control character shows
# as a visible stand-in.
source "$(dirname "$0")/lib.sh"
start_program

send_keys -l '°Cα'
wait_for '^Enter appropriate number:°Cα$'
send_keys BSpace
wait_for '^Enter appropriate number:°C$'
# A control character (here the C1 control U+0085) shows as a visible stand-in.
send_keys -l $'\xc2\x85'
wait_for '^Enter appropriate number:°C�$'
send_keys BSpace
wait_for '^Enter appropriate number:°C$'
send_keys Enter
wait_for '^Redo from start$'
send_line 33
wait_for '^EXIT=0$'
echo "utf-8 typing: ok"
