# SPDX-License-Identifier: MIT
# Helpers for the end-to-end tests: the real binary in a tmux pane of 80x25,
# started from an interactive shell so that the pane outlives the program.
set -u
BIN=$(realpath "$1")
SESSION="titralon-e2e-$$-$RANDOM"
SOCKET="$SESSION"
WORKDIR=$(mktemp -d)
export TERM=xterm-256color

t() { tmux -L "$SOCKET" "$@"; }
cleanup() { t kill-server >/dev/null 2>&1; rm -rf "$WORKDIR"; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  t capture-pane -p -t "$SESSION" >&2 || true
  exit 1
}

# Starts a plain shell in a fresh 80x25 pane, in an empty folder. The pane's
# own process is that shell (exec), whichever shell tmux runs the command
# with, so that the program started from it is the pane process's child.
start_shell() {
  t -f /dev/null new-session -d -s "$SESSION" -x "${1:-80}" -y "${2:-25}" \
    "cd '$WORKDIR' && exec env -i HOME='$WORKDIR' TERM=$TERM PATH=/usr/bin:/bin SHELL=/bin/sh PS1='$ ' ${EXTRA_ENV:-} /bin/sh"
  t set-option -t "$SESSION" status off >/dev/null
  wait_for '^\$'
}

# Starts the program from the shell, and waits for the menu prompt.
start_program() {
  start_shell "$@"
  send_line "'$BIN'; echo EXIT=\$?"
  wait_for 'Enter appropriate number:'
}

screen() { t capture-pane -p -t "$SESSION"; }
screen_colours() { t capture-pane -p -e -t "$SESSION"; }
send_keys() { t send-keys -t "$SESSION" "$@"; }
send_line() { t send-keys -t "$SESSION" -l -- "$1"; t send-keys -t "$SESSION" Enter; }

# Waits until the screen has a line matching the regular expression.
wait_for() {
  local pattern=$1 seconds=${2:-20} i
  for ((i = 0; i < seconds * 20; i++)); do
    screen | grep -Eq -- "$pattern" && return 0
    sleep 0.05
  done
  fail "waited ${seconds}s for /$pattern/"
}

# Row n of the screen (1-based), as tmux shows it.
row() { screen | sed -n "${1}p"; }

expect_row() {
  local n=$1 expected=$2 actual
  actual=$(row "$n")
  [ "$actual" = "$expected" ] || fail "row $n: expected [$expected], got [$actual]"
}

# Sends a signal to the program running in the pane's shell.
signal_program() {
  local shell_pid program_pid
  shell_pid=$(t display-message -p -t "$SESSION" '#{pane_pid}')
  program_pid=$(pgrep -P "$shell_pid" -f "$BIN") || fail "program not found"
  kill "-$1" "$program_pid"
}

# The terminal is back in its normal mode: line editing and echo on.
expect_sane_terminal() {
  send_line 'stty -a | tr " " "\n" | grep -E "^-?(icanon|echo)$" | tr "\n" " "; echo'
  wait_for '^icanon echo ?$'
}
