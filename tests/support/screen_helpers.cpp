// SPDX-License-Identifier: MIT
// Texts and small helpers that screen tests share.
#include "support/screen_helpers.h"

namespace titralon::test {

std::string repeat(char ch, int n) {
  return std::string(static_cast<std::size_t>(n), ch);
}

std::string blanks(int n) {
  return repeat(' ', n);
}

MenuRun::MenuRun(int item, std::string_view keys)
    : ScreenSession{std::to_string(item) + "\r" + std::string(keys)} {
  ended = run();
}

bool showsMainMenu(const ScreenSession& s) {
  return s.rows(1, 24).find("MAIN MENU.") != std::string::npos;
}

}  // namespace titralon::test
