#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An Enter typed right after the key that answers a key question (as in "c"
# and Enter) is dropped in a terminal, not taken as the next prompt's line;
# an Enter that comes later than 0.3 s is a line of its own. From a pipe the
# same keys keep their plain meaning: the Enter is the next prompt's line.
source "$(dirname "$0")/lib.sh"
continue_prompt="^Press 'c' to continue, press 'm' to return to main menu:"
start_program

send_line 1
wait_for '^       num\. value , unit , new unit$'
send_line '5, kcal, kJ'
wait_for "$continue_prompt"
# "c" and Enter at once: the Enter is dropped, the prompt waits for a line.
send_keys c Enter
wait_for '^\?$'
sleep 0.6
[ "$(screen | grep -c '^Press')" -eq 0 ] || fail "the Enter after the key answered the prompt"
send_line '1, eV, kJ'
wait_for '^ 1 eV = 96\.4845 kJ/mole$'
wait_for "$continue_prompt"
# "c", then an Enter half a second later: that Enter is an empty line.
send_keys c
wait_for '^\?$'
sleep 0.5
send_keys Enter
wait_for "$continue_prompt"
send_keys m
wait_for '^Enter appropriate number:$'
send_line 33
wait_for '^EXIT=0$'

# From a pipe, the Enter after "c" is the next prompt's empty line.
piped=$(printf '1\r5, kcal, kJ\rc\r' | "$BIN")
[ "$(printf '%s\n' "$piped" | grep -c '^Press')" -eq 1 ] &&
  [ "$(printf '%s\n' "$piped" | grep -B 2 '^Press' | head -n 1)" = '?' ] ||
  fail "from a pipe the Enter after the key is not the next line: $piped"
echo "enter after a key: ok"
