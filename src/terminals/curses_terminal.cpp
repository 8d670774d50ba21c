// SPDX-License-Identifier: MIT
#include "terminals/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>

#include "shell/fatal_signals.h"
#include "shell/text_file.h"
#include "shell/utf8.h"
#include "shell/whole_writes.h"
#include "terminals/command_shell.h"

// Last, since curses defines macros with common names.
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncurses.h>
#include <term.h>
// term.h names every capability as a macro; the bell is also our own operation.
#undef bell

namespace titralon {

namespace {

// What a signal handler needs to give the terminal back, prepared in advance
// so that the handler only makes async-signal-safe calls.
struct termios gSavedModes;
bool gHaveSavedModes = false;
// Whether the terminal is still ours to give back (the program has not
// ended curses yet).
volatile sig_atomic_t gTerminalHeld = 0;

// The bytes that leave full-screen mode as curses' own end does: plain
// attributes and colours, the cursor at the start of the bottom line and that
// line cleared (on a terminal without an alternate screen the text written
// after them starts there), the cursor shown, the normal screen back, the
// keypad in its normal mode and a carriage return. Made again after each
// resize, into the buffer not in use, so that a handler always finds a whole
// one.
struct EndSequence {
  char bytes[256];
  std::size_t length;
};
EndSequence gEndSequences[2];
volatile sig_atomic_t gEndInUse = 0;

const char* capability(const char* name) {
  const char* cap = tigetstr(const_cast<char*>(name));
  // tigetstr says "not a string capability" with the address -1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return cap == reinterpret_cast<char*>(-1) ? nullptr : cap;
}

// The sequence being made, for tputs' output function.
EndSequence* gMaking = nullptr;

int appendToSequence(int byte) {
  if (gMaking->length < sizeof gMaking->bytes)
    gMaking->bytes[gMaking->length++] = static_cast<char>(byte);
  return byte;
}

void prepareEndSequence(bool colors) {
  const int spare = gEndInUse == 0 ? 1 : 0;
  EndSequence& next = gEndSequences[spare];
  next.length = 0;
  gMaking = &next;
  // Through tputs, as curses writes them: a delay a description asks for
  // ($<2> in vt100's) is left out, not written as text.
  const auto add = [](const char* text) {
    if (text != nullptr) tputs(text, 1, appendToSequence);
  };
  add(capability("sgr0"));
  if (colors) add(capability("op"));
  if (const char* cup = capability("cup")) add(tiparm(cup, LINES - 1, 0));
  add(capability("el"));
  add(capability("cnorm"));
  add(capability("rmcup"));
  add(capability("rmkx"));
  add("\r");
  gMaking = nullptr;
  gEndInUse = spare;
}

// The grid on the screen, for a handler to leave the last screen readable.
const Grid* gShownGrid = nullptr;
// The end sequence and the text after it, for a handler.
char gEndText[sizeof EndSequence::bytes + kGridTextMax];

// The end sequence in use, then the grid's text (when there is one) with
// its rows ended by carriage return and line feed and no empty rows at the
// bottom: what the terminal is left with, written at once while its output
// still does not turn a line feed into two bytes. Async-signal-safe; the
// length.
std::size_t endText(const Grid* grid, char* out) {
  const EndSequence& end = gEndSequences[gEndInUse == 0 ? 0 : 1];
  std::memcpy(out, end.bytes, end.length);
  if (grid == nullptr) return end.length;
  return end.length +
         gridTextInto(*grid, out + end.length, {.crlf = true, .emptyBottomRows = false});
}

// Gives the terminal back and leaves the last screen readable on the normal
// screen, as the program's own end does; then ends by the same signal.
extern "C" void restoreTerminalAndDie(int sig) {
  const int savedErrno = errno;
  if (gTerminalHeld != 0) {
    gTerminalHeld = 0;
    writeWhole(STDOUT_FILENO, {gEndText, endText(gShownGrid, gEndText)});
    if (gHaveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
  }
  errno = savedErrno;
  removeLiveTemporaryFile();
  signal(sig, SIG_DFL);
  ::raise(sig);
}

// Signals ignored when the program started (SIGHUP under nohup) stay ignored.
void installSignalHandlers() {
  gTerminalHeld = 1;
  catchFatalSignals(restoreTerminalAndDie);
}

void resetSignalHandlers() {
  gTerminalHeld = 0;
  releaseFatalSignals();
}

std::string keyFromCode(int code) {
  switch (code) {
    case KEY_BACKSPACE:
      return keys::kBackspace;
    case KEY_ENTER:
      return keys::kEnter;
    case KEY_LEFT:
      return keys::kLeft;
    case KEY_RIGHT:
      return keys::kRight;
    case KEY_UP:
      return keys::kUp;
    case KEY_DOWN:
      return keys::kDown;
    case KEY_HOME:
      return keys::kHome;
    case KEY_END:
      return keys::kEnd;
    case KEY_DC:
      return keys::kDelete;
    default:
      return keys::kOther;
  }
}

// Whether standard input has gone away: hung up, or a pseudo-terminal whose
// other side has closed. Reading it then fails at once, again and again.
bool inputLost() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// Takes the window's real size, as the terminal reports it. (Told to ignore
// LINES and COLUMNS, ncurses reads the size once at the start but not after
// a resize.)
bool colorsStarted = false;

void followWindowSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  prepareEndSequence(colorsStarted);
}

// Basic terminal types that any ANSI terminal understands, tried when TERM is
// unknown, cannot place the cursor, or is not set.
constexpr const char* kFallbackTypes[] = {"xterm-256color", "xterm", "vt100", "ansi"};

std::string noTerminalMessage(const char* term) {
  std::string basic;
  for (const char* type : kFallbackTypes) basic += std::string(basic.empty() ? "" : ", ") + type;
  const std::string what =
      term == nullptr || *term == '\0'
          ? "TERM is not set, and none of the basic types " + basic + " is known here."
          : "cannot use the terminal type \"" + std::string(term) +
                "\" (TERM), nor any of the basic types " + basic + ".";
  return "titralon: " + what +
         "\nSet TERM to the type of your terminal, for example: export TERM=xterm-256color";
}

// Whether the terminal type of the screen just opened can place the cursor,
// which every screen needs ("dumb" is known but cannot).
bool canPlaceCursor() {
  const char* cup = tigetstr(const_cast<char*>("cup"));
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

// Opens the screen for one terminal type, reading its description once: an
// unknown type opens nothing, and a known one that cannot place the cursor
// is closed again.
SCREEN* openScreenFor(const char* type) {
  SCREEN* screen = newterm(type, stdout, stdin);
  if (screen == nullptr) return nullptr;
  if (canPlaceCursor()) return screen;
  endwin();
  delscreen(screen);
  return nullptr;
}

// Opens the screen for TERM, else for the first basic type that is usable.
SCREEN* openScreen() {
  const char* term = std::getenv("TERM");
  if (term != nullptr && *term != '\0')
    if (SCREEN* screen = openScreenFor(term)) return screen;
  for (const char* type : kFallbackTypes)
    if (SCREEN* screen = openScreenFor(type)) return screen;
  throw TerminalUnavailable(noTerminalMessage(term));
}

std::string keyFromChar(wint_t ch) {
  if (ch == '\n' || ch == '\r') return keys::kEnter;
  if (ch == 127 || ch == 8) return keys::kBackspace;
  return encodeUtf8(static_cast<char32_t>(ch));
}

}  // namespace

CursesTerminal::CursesTerminal() {
  // Only the character set is taken from the environment: curses reads and
  // writes characters by it. The program's texts and numbers are its own.
  std::setlocale(LC_CTYPE, "");
  // Terminals speak UTF-8 nearly everywhere; without a UTF-8 locale, take the
  // standard one so that typed non-ASCII characters still arrive whole.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  gHaveSavedModes = tcgetattr(STDIN_FILENO, &gSavedModes) == 0;
  // The real window size counts, not LINES and COLUMNS left in the
  // environment (nor the terminal description's size).
  use_env(FALSE);
  use_tioctl(TRUE);
  openScreen();
  active_ = true;
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(0);  // Esc arrives at once
  curs_set(0);
  const char* noColor = std::getenv("NO_COLOR");
  const bool noColorRequested = noColor != nullptr && *noColor != '\0';
  colorsStarted = has_colors() && !noColorRequested;
  if (colorsStarted) start_color();
  support_ = chooseColorSupport(has_colors(), COLORS, noColorRequested);
  prepareEndSequence(colorsStarted);
  installSignalHandlers();
}

CursesTerminal::~CursesTerminal() {
  finish();
}

bool CursesTerminal::tooSmall() const {
  return LINES < Grid::kRows || COLS < Grid::kCols;
}

short CursesTerminal::pairFor(int fg, int bg) {
  const auto key = std::pair{fg, bg};
  if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
  const short next = static_cast<short>(pairs_.size() + 1);
  if (next >= COLOR_PAIRS) return 0;
  init_pair(next, static_cast<short>(fg), static_cast<short>(bg));
  pairs_.emplace(key, next);
  return next;
}

const CursesTerminal::CellStyle& CursesTerminal::styleOf(const Cell& cell) {
  CellStyle& known = styles_[std::size_t{cell.fg} * 16 + cell.bg];
  if (!known.known) {
    const TerminalStyle style = styleFor(cell.fg, cell.bg, support_);
    known.attrs = A_NORMAL;
    if (style.bold) known.attrs |= A_BOLD;
    if (style.blink) known.attrs |= A_BLINK;
    known.pair = support_ == ColorSupport::None ? short{0} : pairFor(style.fg, style.bg);
    known.known = true;
  }
  return known;
}

namespace {
// Whether two rows of cells are surely the same: their bytes are. (Bytes
// that differ only in a cell's padding say nothing; the cells are then
// compared one by one.)
bool sameBytes(const Cell* a, const Cell* b) {
  static_assert(std::is_trivially_copyable_v<Cell>);
  // Padding may make equal cells' bytes differ, never unequal cells' bytes
  // the same: a fast test for sameness, not for a difference.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return std::memcmp(a, b, sizeof(Cell) * Grid::kCols) == 0;
}

// Whether a cell's character goes to curses as a plain byte: printable ASCII.
bool plainByte(char32_t visible) {
  return visible >= 0x20 && visible < 0x7F;
}
}  // namespace

void CursesTerminal::putCell(int row, int col, const Cell& cell) {
  const CellStyle& style = styleOf(cell);
  wchar_t text[2] = {static_cast<wchar_t>(visibleChar(cell.ch)), L'\0'};
  if (wcwidth(text[0]) != 1) text[0] = L'?';
  cchar_t cc;
  setcchar(&cc, text, style.attrs, style.pair, nullptr);
  mvadd_wch(row - 1, col - 1, &cc);
}

void CursesTerminal::putChanges(const Grid& grid) {
  for (int row = 1; row <= Grid::kRows; ++row) {
    // The cells of a row are consecutive in the grid.
    const Cell* cells = &grid.at(row, 1);
    Cell* kept = &grid_.at(row, 1);
    if (sameBytes(cells, kept)) continue;
    int i = 0;
    while (i < Grid::kCols) {
      const Cell& cell = cells[i];
      if (cell == kept[i]) {
        ++i;
        continue;
      }
      const CellStyle& style = styleOf(cell);
      if (!plainByte(visibleChar(cell.ch)) || style.pair > 255) {
        kept[i] = cell;
        putCell(row, i + 1, cell);
        ++i;
        continue;
      }
      // A run of changed printable ASCII cells of one style goes in one call.
      chtype text[Grid::kCols];
      const chtype attributes = static_cast<chtype>(style.attrs) | COLOR_PAIR(style.pair);
      const int first = i;
      for (; i < Grid::kCols; ++i) {
        const Cell& next = cells[i];
        if (next.fg != cell.fg || next.bg != cell.bg || next == kept[i] ||
            !plainByte(visibleChar(next.ch)))
          break;
        text[i - first] = static_cast<chtype>(next.ch) | attributes;
        kept[i] = next;
      }
      mvaddchnstr(row - 1, first, text, i - first);
    }
  }
}

void CursesTerminal::fillWithBlanks(const Grid& grid) {
  // The commonest blank of the grid fills the screen at once; the cells that
  // differ from it follow one by one.
  std::array<int, kStyles> count{};
  Cell blank;
  int most = -1;
  for (int row = 1; row <= Grid::kRows; ++row) {
    // The cells of a row are consecutive in the grid.
    const Cell* cells = &grid.at(row, 1);
    for (int col = 0; col < Grid::kCols; ++col) {
      const Cell& cell = cells[col];
      if (cell.ch != U' ') continue;
      const int n = ++count[std::size_t{cell.fg} * 16 + cell.bg];
      if (n > most) {
        most = n;
        blank = cell;
      }
    }
  }
  const CellStyle& style = styleOf(blank);
  const wchar_t space[2] = {L' ', L'\0'};
  cchar_t filled;
  setcchar(&filled, space, style.attrs, style.pair, nullptr);
  wbkgrndset(stdscr, &filled);
  erase();
  // Back to a plain background, which adds nothing to the cells written later.
  cchar_t plain;
  setcchar(&plain, space, A_NORMAL, 0, nullptr);
  wbkgrndset(stdscr, &plain);
  grid_.fillRows(1, Grid::kRows, blank);
}

void CursesTerminal::showCursor() const {
  move(cursor_.row - 1, cursor_.col - 1);
  curs_set(cursorVisible_ ? 1 : 0);
  refresh();
}

void CursesTerminal::draw() {
  if (tooSmall()) {
    erase();
    attrset(A_NORMAL);
    const std::string notice = "Titralon needs a terminal of at least 80x25 (this one is " +
                               std::to_string(COLS) + "x" + std::to_string(LINES) + ").";
    // Broken between words so that a narrow window still shows its own size.
    std::size_t start = 0;
    for (int row = 0; row < LINES && COLS > 0 && start < notice.size(); ++row) {
      const auto width = static_cast<std::size_t>(COLS);
      std::size_t end = notice.size();
      if (end - start > width) {
        end = notice.rfind(' ', start + width);
        if (end == std::string::npos || end <= start) end = start + width;
      }
      mvaddnstr(row, 0, notice.c_str() + start, static_cast<int>(end - start));
      start = end;
      while (start < notice.size() && notice[start] == ' ') ++start;
    }
    curs_set(0);
    refresh();
    drawn_ = false;
    return;
  }
  drawn_ = false;
  const Grid grid = grid_;
  present(grid, cursor_, cursorVisible_);
}

void CursesTerminal::present(const Grid& grid, const Cursor& cursor, bool cursorVisible) {
  cursor_ = cursor;
  cursorVisible_ = cursorVisible;
  if (tooSmall()) {
    grid_ = grid;
    draw();
    return;
  }
  if (!drawn_) {
    fillWithBlanks(grid);
    drawn_ = true;
    gShownGrid = &grid_;
  }
  // Curses is handed only the cells that differ from what it was given last.
  putChanges(grid);
  showCursor();
}

std::optional<std::string> CursesTerminal::readKey(bool wait) {
  for (;;) {
    timeout(wait ? -1 : 0);
    wint_t ch = 0;
    const int rc = get_wch(&ch);
    if (rc == ERR) {
      if (!wait) return std::nullopt;
      // The input is gone for good: end the run as a script that has ended does.
      if (inputLost()) throw ScriptEnded{};
      continue;  // interrupted (a resume after Ctrl-Z): wait on
    }
    if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
      followWindowSize();
      clearok(curscr, TRUE);
      drawn_ = false;
      draw();
      continue;
    }
    // Keys typed while the size notice shows are not seen by the user: drop them.
    if (tooSmall()) {
      if (wait) continue;
      return std::nullopt;
    }
    std::string key = rc == KEY_CODE_YES ? keyFromCode(static_cast<int>(ch)) : keyFromChar(ch);
    lastKeyAt_ = std::chrono::steady_clock::now();
    const bool drop = key == keys::kEnter && dropEnterUntil_ && lastKeyAt_ <= *dropEnterUntil_;
    dropEnterUntil_.reset();  // only the first key after the answer
    if (drop) continue;
    return key;
  }
}

void CursesTerminal::keyAnswered(const std::string& key) {
  if (key != keys::kEnter) dropEnterUntil_ = lastKeyAt_ + kEnterAfterKey;
}

void CursesTerminal::bell() {
  beep();
}

int CursesTerminal::runShell() {
  def_prog_mode();
  endwin();
  resetSignalHandlers();
  const int err = runCommandShell();
  installSignalHandlers();
  reset_prog_mode();
  clearok(curscr, TRUE);
  drawn_ = false;
  draw();
  return err;
}

bool CursesTerminal::end(const Grid* lastScreen) {
  gShownGrid = nullptr;
  if (!active_) return true;
  // On the stack, whose pages at this depth the start has touched already.
  char text[sizeof gEndText];
  const std::size_t length = endText(lastScreen, text);
  // No handler meanwhile: a signal that comes now is taken once the
  // terminal is given back, and only ends the program.
  bool written = false;
  int err = 0;
  {
    const SignalsHeld held;
    written = writeWhole(STDOUT_FILENO, {text, length});
    err = errno;
    if (gHaveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &gSavedModes);
    active_ = false;
    gTerminalHeld = 0;
  }
  errno = err;
  return written;
}

void CursesTerminal::finish() {
  end(nullptr);
}

}  // namespace titralon
