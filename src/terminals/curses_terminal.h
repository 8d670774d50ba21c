#pragma once

#include <map>
#include <utility>

#include "shell/terminal.h"
#include "terminals/color_mapping.h"

namespace titralon {

// The live terminal, through ncurses: the only code that includes it. It
// restores the terminal on every way out (also on Ctrl-C, SIGTERM, SIGHUP and
// crash signals), redraws after a resize or a resume, and shows a notice
// while the terminal is smaller than 80x25.
class CursesTerminal : public Terminal {
 public:
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Grid& grid, const Cursor& cursor, bool cursorVisible) override;
  std::optional<std::string> readKey(bool wait) override;
  void bell() override;
  int runShell() override;

  // Leaves full-screen mode and prints the last screen on the normal screen,
  // so that it stays readable after the program ends.
  void finish(const Grid& last);

 private:
  void draw();
  bool tooSmall() const;
  short pairFor(int fg, int bg);

  ColorSupport support_ = ColorSupport::None;
  std::map<std::pair<int, int>, short> pairs_;
  Grid grid_;
  Cursor cursor_;
  bool cursorVisible_ = false;
  bool active_ = false;
};

}  // namespace titralon
