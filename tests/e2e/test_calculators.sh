#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A few calculators as a person meets them: a result, the repeat key, the menu again.
source "$(dirname "$0")/lib.sh"
start_program

send_line 1
wait_for '^       num\. value , unit , new unit$'
send_line '1, kcal, kJ'
wait_for '^ 1 kcal = 4\.1868 kJ$'
send_keys m
wait_for '^Enter appropriate number:$'

send_line 18
wait_for '^Enter a,b,c:$'
send_line '1,2,5'
wait_for '^First root is, x=-1 \+ 2 i$'
wait_for '^Second root is, x=-1 -2 i$'
send_keys c
wait_for '^Enter a,b,c:$'
send_line '1,-3,2'
wait_for '^First root is, x= 2$'
send_keys C
wait_for '^Enter appropriate number:$'

send_line 25
wait_for '^\?$'
send_line C2H4O2
wait_for '^M\.W\.= 60\.05256$'
wait_for '^%O= 53\.28466$'
send_keys m
wait_for '^Enter appropriate number:$'

send_line 26
wait_for '^Enter number of C atoms:$'
for n in 2 6 1 0 0 0 0 0 0; do send_line "$n"; done
wait_for '^High precision mass of molecular ion =  46\.04187$'
send_keys m
wait_for '^Enter appropriate number:$'
send_line 33
wait_for '^EXIT=0$'
echo "calculators: ok"
