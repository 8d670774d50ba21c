#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the terminal shows is the console's grid, step by step: after every
# step of a session (typing, editing with Backspace, Redo from start,
# scrolling, colour changes, a calculator and back to the menu), the tmux
# screen equals the screen that the same keys give from a pipe. The curses
# terminal hands curses only the cells that changed, so a cell it missed
# would show here as a difference.
source "$(dirname "$0")/lib.sh"

# The steps, each a text in which \n is Enter.
steps=(
  '1'
  '2'
  $'\b\b'
  $'1\n'
  'five'
  $'\n'
  $'5, kcal, kJ\n'
  'c'
  $'1e3,eV,kJ\n'
  'm'
  $'25\n'
  $'C2H4O2\n'
  'c'
  $'CH3COOH\n'
  'm'
  $'19\n'
)

# The screen that the keys typed so far leave, from a pipe.
expected_screen() {
  printf '%s' "$1" | tr '\n\b' '\r\177' | "$BIN"
}

start_program
typed=''
for step in "${steps[@]}"; do
  typed+=$step
  # Send the step: its text, Enter for each \n and BSpace for each \b.
  rest=$step
  while [ -n "$rest" ]; do
    case $rest in
      $'\n'*) send_keys Enter; rest=${rest:1} ;;
      $'\b'*) send_keys BSpace; rest=${rest:1} ;;
      *)
        text=${rest%%[$'\n\b']*}
        send_keys -l -- "$text"
        rest=${rest:${#text}}
        ;;
    esac
  done
  want=$(expected_screen "$typed")
  for ((i = 0; i < 200; i++)); do
    [ "$(screen)" = "$want" ] && break
    sleep 0.05
  done
  [ "$(screen)" = "$want" ] ||
    fail "after $(printf '%q' "$typed"): the screen differs from the grid:
$(diff <(printf '%s\n' "$want") <(screen))"
done
echo "drawn screens: ok"
