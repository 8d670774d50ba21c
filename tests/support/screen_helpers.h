// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "support/screen_session.h"

// Texts and small helpers that screen tests share. The prompts are written
// out in full, as the screens show them.
namespace titralon::test {

// The continue prompts, each with the ending of the screens that use it.
inline const std::string kContinuePrompt =
    "Press 'c' to continue, press 'm' to return to main menu";  // 12, 25
inline const std::string kContinuePromptWithBlank =
    "Press 'c' to continue, press 'm' to return to main menu ";  // 10, 11, 18
inline const std::string kContinuePromptWithColon =
    "Press 'c' to continue, press 'm' to return to main menu: ";  // 1, 2, 5, 26
inline const std::string kBoilingPointPrompt =
    "Press 'c' to do another b.p. calculation, press 'm' to return to main menu";  // 13
inline const std::string kEnterContinuePrompt =
    "Enter 'c' to continue, enter 'm' to return to main menu:";  // 15, 17

// n copies of a character, and n blanks.
std::string repeat(char ch, int n);
std::string blanks(int n);

// Each text followed by Enter: typed("1", "2") is "1\r2\r".
template <class... Text>
std::string typed(const Text&... lines) {
  std::string keys;
  ((keys += std::string_view(lines), keys += '\r'), ...);
  return keys;
}

// The whole program run from the main menu: the item's number and Enter, then
// the keys, until they run out or the program ends.
//   MenuRun s{10, typed("1E-10,.1,.2,")};
struct MenuRun : ScreenSession {
  MenuRun(int item, std::string_view keys);
  bool ended = false;  // the program ended by itself
};

// Whether the main menu is on the screen (rows 1 to 24).
bool showsMainMenu(const ScreenSession& s);

}  // namespace titralon::test
