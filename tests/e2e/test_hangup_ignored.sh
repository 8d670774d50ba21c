#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started with SIGHUP ignored (as under nohup), the program keeps it ignored:
# a hangup does not end it, and it still ends normally.
source "$(dirname "$0")/lib.sh"
start_shell
send_line "trap '' HUP; '$BIN'; echo EXIT=\$?"
wait_for '^Enter appropriate number:$'
signal_program HUP
sleep 0.5
screen | grep -q '^EXIT=' && fail "the hangup ended the program"
send_line 33
wait_for '^EXIT=0$'
echo "hangup ignored: ok"
