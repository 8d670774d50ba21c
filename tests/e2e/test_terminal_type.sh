#!/usr/bin/env bash
# What the environment says about the terminal: the real window size counts,
# not LINES and COLUMNS; an unknown, unusable or missing TERM falls back to a
# basic type; with no usable type at all the program says how to set TERM.
source "$(dirname "$0")/lib.sh"
start_shell

send_line "LINES=25 COLUMNS=60 '$BIN'; echo EXIT=\$?"
wait_for '^Enter appropriate number:$'
expect_row 7 "                                MAIN MENU."
# A resize still counts.
t resize-window -t "$SESSION" -x 70 -y 20
wait_for 'needs a terminal of at least 80x25 \(this one is 70x20\)'
t resize-window -t "$SESSION" -x 80 -y 25
wait_for '^Enter appropriate number:$'
send_line 33
wait_for '^EXIT=0$'
echo "LINES and COLUMNS: ok"

# "dumb" is a known type, but one that cannot place the cursor.
for setting in "TERM=no-such-terminal" "-u TERM" "TERM=" "TERM=dumb"; do
  send_line clear
  send_line "env $setting '$BIN'; echo EXIT=\$?"
  wait_for '^Enter appropriate number:$'
  expect_row 7 "                                MAIN MENU."
  send_line 33
  wait_for '^EXIT=0$'
done
echo "unknown or missing TERM: ok"

# No terminal description at all: hide every terminfo folder in a mount
# namespace of its own (needs root; skipped where it cannot be made).
if unshare -m true 2>/dev/null; then
  mkdir "$WORKDIR/empty"
  cat >"$WORKDIR/no-terminfo.sh" <<SH
for d in /etc/terminfo /lib/terminfo /usr/share/terminfo /usr/lib/terminfo; do
  [ -d "\$d" ] && mount --bind "$WORKDIR/empty" "\$d"
done
exec env "\$@" '$BIN'
SH
  advice='Set TERM to the type of your terminal, for example: export TERM=xterm-256color'
  send_line clear
  send_line "unshare -m sh '$WORKDIR/no-terminfo.sh' TERM=no-such-terminal 2>'$WORKDIR/err'; echo UNKNOWN=\$?"
  wait_for '^UNKNOWN=1$'
  [ "$(cat "$WORKDIR/err")" = 'titralon: cannot use the terminal type "no-such-terminal" (TERM), nor any of the basic types xterm-256color, xterm, vt100, ansi.'$'\n'"$advice" ] ||
    fail "message: $(cat "$WORKDIR/err")"
  send_line "unshare -m sh '$WORKDIR/no-terminfo.sh' -u TERM 2>'$WORKDIR/err'; echo UNSET=\$?"
  wait_for '^UNSET=1$'
  [ "$(cat "$WORKDIR/err")" = 'titralon: TERM is not set, and none of the basic types xterm-256color, xterm, vt100, ansi is known here.'$'\n'"$advice" ] ||
    fail "message without TERM: $(cat "$WORKDIR/err")"
  expect_sane_terminal
  echo "no terminal type: ok"
else
  echo "no terminal type: skipped (no mount namespace)"
fi
