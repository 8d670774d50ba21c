// SPDX-License-Identifier: MIT
// The floor for the program's start in a terminal: a minimal curses program
// that draws the main menu's text in its colours, echoes the keys typed up to
// Enter and ends. Linked as the program is (static or dynamic).
#include <ncurses.h>

#include <clocale>
#include <cstdlib>

namespace {

struct Row {
  int row;     // 1-based, as the menu's rows
  int col;     // 1-based
  short pair;  // 1 light blue on black, 2 cyan on blue, 3 white on black
  const char* text;
};

constexpr Row kMenu[] = {
    {1, 1, 1, "              ************************************************"},
    {2, 25, 2, "                                                    "},
    {3, 25, 2, "      TITRALON 2.0                                  "},
    {4, 25, 2, "                                                    "},
    {5, 1, 1, "              ************************************************"},
    {7, 33, 1, "MAIN MENU."},
    {9, 1, 1, "UNIT CONVERSIONS"},
    {9, 19, 3, "1. Energy and Spectroscopy      5. Solvent Mixture Composition"},
    {10, 19, 3, "2. Other unit conversions"},
    {12, 1, 1, "EQUILIBRIUM."},
    {12, 18, 3, "10. Weak acid and strong base   12. Thermodynamic parameters."},
    {13, 18, 3, "11. Weak acid and weak base     13. B.p./Pressure Correction."},
    {15, 1, 1, "KINETICS"},
    {15, 18, 3, "15. Rate constants              17. Enzyme kinetics."},
    {16, 18, 3, "16. Activation parameters"},
    {18, 1, 1, "MATH"},
    {18, 18, 3, "18. Quadratic equation          19. Least squares line"},
    {20, 1, 1, "OTHER"},
    {20, 18, 3, "25. M.W. & % composition        30. Compounds file"},
    {21, 18, 3, "26. Isotopic abundance ratios   32. DOS Shell"},
    {22, 50, 3, "33. Exit to DOS"},
    {24, 1, 3, "Enter appropriate number:"},
};

}  // namespace

int main() {
  // The character set from the environment, which a curses program that
  // reads and writes UTF-8 needs.
  std::setlocale(LC_CTYPE, "");
  if (newterm(std::getenv("TERM"), stdout, stdin) == nullptr) return 1;
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  start_color();
  init_pair(1, COLOR_BLUE, COLOR_BLACK);
  init_pair(2, COLOR_CYAN, COLOR_BLUE);
  init_pair(3, COLOR_WHITE, COLOR_BLACK);
  bkgdset(COLOR_PAIR(3));
  erase();
  for (const Row& r : kMenu) {
    attrset(COLOR_PAIR(r.pair) | (r.pair == 1 ? A_BOLD : A_NORMAL));
    mvaddstr(r.row - 1, r.col - 1, r.text);
  }
  attrset(COLOR_PAIR(3));
  move(23, 25);
  refresh();
  for (;;) {
    const int ch = getch();
    if (ch == '\r' || ch == '\n' || ch == ERR) break;
    addch(static_cast<chtype>(ch));
    refresh();
  }
  endwin();
  return 0;
}
