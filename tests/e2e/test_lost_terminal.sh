#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A terminal that goes away without a hang-up (a pseudo-terminal that is not
# the program's controlling terminal, whose other side closes) ends the
# program: a word on standard error and a non-zero status, not a wait for ever.
set -u
BIN=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v python3 >/dev/null || { echo "lost terminal: skipped (no python3)"; exit 77; }

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
timeout 60 python3 - "$BIN" "$errors" <<'PY' || fail "see above"
import fcntl, os, select, struct, subprocess, sys, termios, time

binary, errors = sys.argv[1], sys.argv[2]
master, slave = os.openpty()
fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
env = dict(os.environ, TERM="xterm-256color")
with open(errors, "wb") as err:
    # The pseudo-terminal is standard input and output, never the controlling
    # terminal: the child keeps this process's session.
    program = subprocess.Popen([binary], stdin=slave, stdout=slave, stderr=err, env=env)
os.close(slave)

shown = b""
deadline = time.monotonic() + 10
while b"Enter appropriate number:" not in shown:
    if time.monotonic() > deadline:
        program.kill()
        sys.exit("the menu never came")
    if select.select([master], [], [], 0.1)[0]:
        shown += os.read(master, 65536)

os.close(master)
try:
    status = program.wait(timeout=10)
except subprocess.TimeoutExpired:
    program.kill()
    sys.exit("still running 10 s after its terminal went away")
if status <= 0:
    sys.exit(f"status {status}, expected a non-zero exit")
print(f"status {status}")
PY
grep -q "^titralon: the terminal's input has gone away$" "$errors" ||
  fail "no word on standard error: $(cat "$errors")"
# The last screen could not be printed on the closed terminal either, and says so.
grep -q '^titralon: cannot write to standard output: ' "$errors" ||
  fail "failed last screen not reported: $(cat "$errors")"
echo "lost terminal: ok"
