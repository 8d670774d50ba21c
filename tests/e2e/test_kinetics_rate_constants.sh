#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Item 15 as a person meets it: a first-order set typed and saved, the repeat
# below the results, a second-order set loaded from a file, then the menu.
source "$(dirname "$0")/lib.sh"
start_program

send_line 15
wait_for "^Enter '3' for a zero order rate calculation\.$"
send_line 1
wait_for '^Default is seconds\. Enter:$'
send_line ''
wait_for '^Use data from a file or from the keyboard\? \(f/k\)\?$'
send_line k
wait_for '^How many data points:$'
send_line 3
wait_for '^x\( 1 \) =$'
send_line 1
wait_for '^The fraction reaction, x, must be less than 1$'
for v in .13 8 .22 17 .77 32; do send_line "$v"; sleep 0.05; done
wait_for '^Do you wish to edit the data\? \(y/n\)$'
send_keys n
wait_for '^Save data\? \(y/n\)$'
send_keys y
send_line rates.dat
wait_for '^k1= 5\.808497E-02 /sec   sigma= 1\.298749E-02      t\(1/2\)= 11\.93333  sec$'
wait_for "^Enter 'c' to continue, enter 'm' to return to main menu:$"
screen_colours | grep -q $'\e\[32mk1=' || fail "result not in green"
printf ' 3 \r\n .13           8 \r\n .22           17 \r\n .77           32 \r\n' |
  cmp -s - "$WORKDIR/rates.dat" || fail "rates.dat differs"

# The repeat asks for the order below the results, without clearing.
send_keys c
wait_for "^Enter '3' for a zero order rate calculation\.$"
screen | grep -q '^k1= 5\.808497E-02' || fail "results cleared by the repeat"
printf ' 3             .1            .2 \r\n .08           25 \r\n .17           54 \r\n .67           58 \r\n' \
  >"$WORKDIR/second.dat"
send_line 2
wait_for '^When Ao=Bo then uses eqn\.: x/\(1-x\) =k2 Ao t$'
send_line ''
wait_for '^Use data from a file or from the keyboard\? \(f/k\)\?$'
send_line f
send_line second.dat
wait_for '^Ao= \.1   Bo= \.2$'
wait_for '^Do you wish to edit the data\? \(y/n\)$'
send_keys n
wait_for '^k2= \.1321915 l\./mol\. sec     sigma= \.1087098$'
screen | grep -q '^Save data' && fail "loaded points offered for saving"
send_keys m
wait_for '^Enter appropriate number:$'
send_line 33
wait_for '^EXIT=0$'
echo "rate constants: ok"
