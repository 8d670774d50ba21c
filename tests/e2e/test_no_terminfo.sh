#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# With no terminal description at all, every terminfo folder hidden in a mount
# namespace of its own, the program says how to set TERM and exits 1. The
# namespace needs root, or user namespaces for a normal user; where neither
# can be made (in a chroot, say) the test reports itself skipped.
source "$(dirname "$0")/lib.sh"

if unshare -m true 2>/dev/null; then
  namespace="unshare -m"
elif unshare -r -m true 2>/dev/null; then
  namespace="unshare -r -m"
else
  echo "no terminal type: skipped (no mount namespace can be made here)"
  exit 77
fi

mkdir "$WORKDIR/empty"
cat >"$WORKDIR/no-terminfo.sh" <<SH
for d in /etc/terminfo /lib/terminfo /usr/share/terminfo /usr/lib/terminfo; do
  [ -d "\$d" ] && mount --bind "$WORKDIR/empty" "\$d"
done
exec env "\$@" '$BIN'
SH
advice='Set TERM to the type of your terminal, for example: export TERM=xterm-256color'

start_shell
send_line "$namespace sh '$WORKDIR/no-terminfo.sh' TERM=no-such-terminal 2>'$WORKDIR/err'; echo UNKNOWN=\$?"
wait_for '^UNKNOWN=1$'
[ "$(cat "$WORKDIR/err")" = 'titralon: cannot use the terminal type "no-such-terminal" (TERM), nor any of the basic types xterm-256color, xterm, vt100, ansi.'$'\n'"$advice" ] ||
  fail "message: $(cat "$WORKDIR/err")"
send_line "$namespace sh '$WORKDIR/no-terminfo.sh' -u TERM 2>'$WORKDIR/err'; echo UNSET=\$?"
wait_for '^UNSET=1$'
[ "$(cat "$WORKDIR/err")" = 'titralon: TERM is not set, and none of the basic types xterm-256color, xterm, vt100, ansi is known here.'$'\n'"$advice" ] ||
  fail "message without TERM: $(cat "$WORKDIR/err")"
expect_sane_terminal
echo "no terminal type: ok"
