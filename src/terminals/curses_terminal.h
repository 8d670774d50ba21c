// SPDX-License-Identifier: MIT
#pragma once

// The ncurses terminal, for a person at the keyboard.

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "shell/terminal.h"
#include "terminals/color_mapping.h"

namespace titralon {

// Thrown when no terminal description fits: the text says what is wrong and
// how to set TERM.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The live terminal, through ncurses: the only code that includes it. It
// restores the terminal on every way out (also on Ctrl-C, SIGTERM, SIGHUP and
// crash signals), redraws after a resize or a resume, and shows a notice
// while the terminal is smaller than 80x25 (its real size: LINES and COLUMNS
// in the environment do not count). When TERM is unknown or not set it falls
// back to a basic type, and a wait whose input has gone away (a terminal
// closed without a hang-up) ends the run with ScriptEnded.
class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Grid& grid, const Cursor& cursor, bool cursorVisible) override;
  std::optional<std::string> readKey(bool wait) override;
  void bell() override;
  // An Enter that comes within kEnterAfterKey of a key that answered a key
  // question is dropped, as the Enter of someone who typed "n" and Enter.
  void keyAnswered(const std::string& key) override;
  static constexpr std::chrono::milliseconds kEnterAfterKey{300};
  int runShell() override;

  // Leaves full-screen mode and gives the terminal back as it was, with the
  // last screen's text (each row's characters without trailing blanks, no
  // empty rows at the bottom) on the normal screen when one is given: the
  // same bytes that curses' own end writes, then the text, in one write.
  // Whether all of it was written; errno says why not.
  bool end(const Grid* lastScreen);
  // end without a last screen.
  void finish();

 private:
  // How curses shows a cell's colours.
  struct CellStyle {
    unsigned attrs = 0;  // curses attributes (attr_t)
    short pair = 0;
    bool known = false;
  };
  const CellStyle& styleOf(const Cell& cell);
  // Draws the whole kept grid anew (or the notice of a terminal too small).
  void draw();
  // Hands curses one cell of the grid.
  void putCell(int row, int col, const Cell& cell);
  // Hands curses the cells of the grid that differ from grid_, and keeps them.
  void putChanges(const Grid& grid);
  // Fills curses' screen, and grid_, with the grid's commonest blank.
  void fillWithBlanks(const Grid& grid);
  // Places the cursor, shows or hides it, and sends what changed.
  void showCursor() const;
  bool tooSmall() const;
  short pairFor(int fg, int bg);

  ColorSupport support_ = ColorSupport::None;
  std::map<std::pair<int, int>, short> pairs_;
  // By foreground (0-31) and background (0-15): fg * 16 + bg.
  static constexpr std::size_t kStyles = std::size_t{32} * 16;
  std::array<CellStyle, kStyles> styles_{};
  // The grid as curses was last handed it; drawn_ while curses' own screen
  // holds it, so that a present hands it only the cells that changed.
  Grid grid_;
  bool drawn_ = false;
  Cursor cursor_;
  bool cursorVisible_ = false;
  bool active_ = false;
  std::chrono::steady_clock::time_point lastKeyAt_{};
  // Until when an Enter as the next key is dropped.
  std::optional<std::chrono::steady_clock::time_point> dropEnterUntil_;
};

}  // namespace titralon
