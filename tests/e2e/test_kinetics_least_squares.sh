#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Item 19 as a person meets it: pairs typed, saved, the fit and plot, an
# evaluation, then the same pairs loaded from the saved file.
source "$(dirname "$0")/lib.sh"
start_program

send_line 19
wait_for '^Use data from a file or from the keyboard\? \(f/k\)$'
wait_for '^\?$'
send_line k
wait_for '^How many data pairs:$'
send_line 3
for v in 0 0 1 1 2 1; do send_line "$v"; sleep 0.05; done
wait_for '^Do you wish to edit the data\? \(y/n\)$'
send_keys n
wait_for '^Save data\? \(y/n\)$'
send_keys y
wait_for '^What is the file name:$'
send_line pairs.dat
wait_for '^The slope, m= \.5 , sigma= \.2041241 \( 40\.82483 %\)        The intercept, b=$'
wait_for '^ \.1666667$'
wait_for '^ 1             \|                        \*            \.$'
wait_for '^\(y/x/\?\)\?$'
# The result in green, the first point's row in yellow.
screen_colours | grep -q $'\e\[32mThe slope' || fail "result not in green"
send_line y
wait_for '^ Enter x value:$'
send_line 4
wait_for '^When x= 4 , y= 2\.166667$'
send_line ''
wait_for "^Press 'c' to continue, press 'm' to return to main menu$"
printf ' 3 \r\n 0             0 \r\n 1             1 \r\n 2             1 \r\n' | cmp -s - "$WORKDIR/pairs.dat" ||
  fail "pairs.dat differs"

send_keys c
wait_for '^and gives a rough plot of the data\.$'
send_line f
wait_for '^What is the name of the file\?$'
send_line pairs.dat
wait_for '^Do you wish to edit the data\? \(y/n\)$'
send_keys n
wait_for '^\(y/x/\?\)\?$'
screen | grep -q '^Save data' && fail "loaded pairs offered for saving"
send_line x
wait_for '^ Enter y value:$'
send_line 2
wait_for '^When y= 2 , x= 3\.666667$'
send_line ''
wait_for "^Press 'c' to continue"
send_keys m
wait_for '^Enter appropriate number:$'
send_line 33
wait_for '^EXIT=0$'
echo "least squares: ok"
