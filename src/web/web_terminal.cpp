// SPDX-License-Identifier: MIT
#include "web/web_terminal.h"

#include <emscripten.h>

#include <array>
#include <string_view>

#include "shell/unsaved_entry.h"
#include "terminals/color_mapping.h"

// The page's side (page.js): Module.titralonPage.
EM_JS(void, titralon_present, (const std::uint32_t* cells, int row, int col, int visible), {
  Module.titralonPage.present(HEAPU32.subarray(cells >> 2, (cells >> 2) + 2000), row, col,
                              visible != 0);
});
// Waits for a key; writes its UTF-8 bytes into buf and answers their number,
// or -1 for a request of the page in place of a key. Told whether a data
// entry is under way, which leaving the page would lose.
EM_ASYNC_JS(int, titralon_wait_key, (char* buf, int capacity, int entering),
            { return await Module.titralonPage.waitKey(buf, capacity, entering != 0); });
// The next key if one is waiting, else -1.
EM_JS(int, titralon_take_key, (char* buf, int capacity),
      { return Module.titralonPage.takeKey(buf, capacity); });
// Lets the page run (draw, take keys) and comes back at once.
EM_ASYNC_JS(void, titralon_yield, (), { await Module.titralonPage.yieldToPage(); });
// The size of the page's request waiting, and its bytes; the answer back.
EM_JS(int, titralon_request_size, (), { return Module.titralonPage.requestSize(); });
EM_JS(void, titralon_take_request, (char* buf, int size),
      { Module.titralonPage.takeRequest(buf, size); });
EM_JS(void, titralon_answer_request, (const char* answer),
      { Module.titralonPage.answerRequest(UTF8ToString(answer)); });
EM_JS(void, titralon_bell, (), { Module.titralonPage.bell(); });
EM_JS(void, titralon_finish, (), { Module.titralonPage.finish(); });

namespace titralon {

namespace {
constexpr int kKeyCapacity = 16;

// The length must not be negative, as the cast would turn -1 into a huge size; the polling path in
// readKey sorts out -1 before calling this.
std::string keyText(const char* buf, int length) {
  return std::string(buf, static_cast<std::size_t>(length));
}
}  // namespace

// The masks keep a colour number from spilling into the neighbouring bits. An "A" (65) with style
// colours 7 on 1 and no blinking packs to 65 + (7 << 21) + (1 << 25) = 48234561.
std::uint32_t packCell(const Cell& cell) {
  const TerminalStyle style = styleFor(cell.fg, cell.bg, ColorSupport::Sixteen);
  return static_cast<std::uint32_t>(visibleChar(cell.ch)) |
         static_cast<std::uint32_t>(style.fg & 15) << 21 |
         static_cast<std::uint32_t>(style.bg & 7) << 25 | (style.blink ? 1u << 28 : 0u);
}

void WebTerminal::present(const Grid& grid, const Cursor& cursor, bool cursorVisible) {
  // The page's side reads exactly 2000 words from this buffer, so rows times columns must stay at
  // 2000 unless titralon_present changes too.
  static std::array<std::uint32_t, Grid::kRows * Grid::kCols> cells;
  for (int r = 1; r <= Grid::kRows; ++r)
    for (int c = 1; c <= Grid::kCols; ++c)
      cells[static_cast<std::size_t>((r - 1) * Grid::kCols + (c - 1))] = packCell(grid.at(r, c));
  titralon_present(cells.data(), cursor.row, cursor.col, cursorVisible ? 1 : 0);
}

bool WebTerminal::yieldDue() {
  using namespace std::chrono_literals;
  // Most polls in a fast computation end here without the cost of reading the clock.
  if (++polls_ < pollsPerClock_) return false;
  polls_ = 0;
  const auto now = std::chrono::steady_clock::now();
  // About one look at the clock every millisecond.
  const auto sinceClock = now - lastClock_;
  // The batch doubles while it takes under 500 microseconds, from 1 up to 65536 polls, and halves
  // when it takes over 2 ms; in between it stays as it is.
  if (sinceClock < 500us && pollsPerClock_ < (1 << 16))
    pollsPerClock_ *= 2;
  else if (sinceClock > 2ms && pollsPerClock_ > 1)
    pollsPerClock_ /= 2;
  lastClock_ = now;
  return now - lastYield_ >= kYieldInterval;
}

std::optional<std::string> WebTerminal::readKey(bool wait) {
  char buf[kKeyCapacity];
  if (wait) {
    int n;
    while ((n = titralon_wait_key(buf, kKeyCapacity, UnsavedEntry::underWay() ? 1 : 0)) < 0)
      answerRequest();
    lastYield_ = lastClock_ = std::chrono::steady_clock::now();
    polls_ = 0;
    pollsPerClock_ = 1;
    keysMayWait_ = true;
    return keyText(buf, n);
  }
  if (yieldDue()) {
    titralon_yield();
    lastYield_ = lastClock_ = std::chrono::steady_clock::now();
    keysMayWait_ = true;
  }
  if (!keysMayWait_) return std::nullopt;
  const int n = titralon_take_key(buf, kKeyCapacity);
  if (n < 0) {
    keysMayWait_ = false;
    return std::nullopt;
  }
  return keyText(buf, n);
}

void WebTerminal::answerRequest() {
  std::string request(static_cast<std::size_t>(titralon_request_size()), '\0');
  titralon_take_request(request.data(), static_cast<int>(request.size()));
  const std::string answer = answerPage ? answerPage(request) : std::string();
  titralon_answer_request(answer.c_str());
}

void WebTerminal::bell() {
  titralon_bell();
}

Grid noShellGrid() {
  Grid grid;
  // Rows and columns count from 1, and put does not wrap, so a text must fit within the row.
  const auto put = [&grid](int row, std::string_view text) {
    int col = 1;
    for (const char ch : text) grid.at(row, col++).ch = static_cast<unsigned char>(ch);
  };
  put(2, " The browser version of Titralon has no command shell.");
  put(4, " Press any key to return to the menu.");
  return grid;
}

int WebTerminal::runShell() {
  present(noShellGrid(), Cursor{}, false);
  // The key only dismisses the notice; its value is dropped.
  readKey(true);
  return 0;
}

void WebTerminal::finish() {
  titralon_finish();
}

}  // namespace titralon
