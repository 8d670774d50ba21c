#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The compounds file as a person meets it: the first compound in an empty
# folder, another one, a search, the listing, an edit, all on disk in 1.cpd.
source "$(dirname "$0")/lib.sh"
start_program

enter_compound() {
  local field
  for field in "$@"; do send_line "$field"; done
}

# No 1.cpd yet: straight to data entry for the first compound.
send_line 30
wait_for '^             DATA ENTRY$'
wait_for '^   Compound name:$'
enter_compound 'acetic acid' HAc C2H4O2 60.05 Sigma NB1-23 'Shelf 3' 16.6 '118, 1.049' none \
  '2.1 (s), 11.4 (s)' '20.8, 178.1' '60 (M+)' hygroscopic 'Merck Index'
wait_for "^Press 'a' to add another cpd, press to 'c' to return to  Compounds file,$"
# Saved as soon as the 15th field is entered, before the key.
[ "$(wc -l < "$WORKDIR/1.cpd")" = 15 ] || fail "1.cpd not written when the compound was entered"
send_keys a
wait_for '^             DATA ENTRY$'
[ "$(wc -l < "$WORKDIR/1.cpd")" = 15 ] || fail "1.cpd does not hold one compound"
enter_compound ethanol EtOH C2H6O 46.07 Fluka NB2-1 'Cabinet A' -114 '78, 0.789' '' \
  '1.2 (t), 3.7 (q)' '' '' '' Beilstein
wait_for "^press 'm' to return to main menu$"
send_keys c
wait_for '^\* Compounds file \*$'
wait_for '^Enter appropriate response:$'

# A search: the one compound that matches, then the closing prompt.
send_line acid
wait_for '^acetic acid$'
expect_row 3 'HAc                                Mol.formula:C2H4O2'
expect_row 13 'Press any key to continue'
send_keys x
wait_for "^Press 'c' to return to  Compounds file, press 'M' to return to main menu$"
send_keys C
wait_for '^Enter appropriate response:$'

# The listing.
send_line '*'
wait_for '^ 2 ethanol$'
expect_row 1 ' 1 acetic acid'
send_keys c
wait_for '^Enter appropriate response:$'

# An edit: shown, the nickname replaced, shown again, saved after the prompt.
send_line /EtOH
wait_for '^ethanol$'
send_keys x
wait_for "^Enter new value or press 'Enter' to accept old value:$"
# An Enter within 0.3 s of the key that answered a key wait is dropped.
sleep 0.4
send_line ''
send_line 'ethyl alcohol'
for _ in $(seq 13); do send_line ''; done
wait_for '^ethyl alcohol +Mol\.formula:C2H6O$'
send_keys x
wait_for "^Press 'c' to return to  Compounds file, press 'm' to return to main menu$"
send_keys m
wait_for '^Enter appropriate number:$'
grep -q '^ethyl alcohol'$'\r''$' "$WORKDIR/1.cpd" || fail "the edit is not in 1.cpd"
[ "$(wc -l < "$WORKDIR/1.cpd")" = 30 ] || fail "1.cpd does not hold two compounds"

# A search that finds nothing.
send_line 30
wait_for '^Enter appropriate response:$'
send_line Acetic
wait_for '^Acetic not found\.$'
send_keys m
wait_for '^Enter appropriate number:$'
send_line 33
wait_for '^EXIT=0$'
echo "compounds: ok"
