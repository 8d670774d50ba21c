// SPDX-License-Identifier: MIT
#pragma once

// The prompt that ends a screen and the keys that repeat it; each screen
// keeps its own prompt beside it.

#include <span>
#include <string_view>

namespace titralon {

// A prompt that ends a screen, and the keys that repeat the screen; every
// other key leaves it. Keys are compared exactly, case-sensitively. The
// trailing blanks and colons belong to the texts.
struct EndPrompt {
  std::string_view text;
  std::span<const std::string_view> repeatKeys;
  // Blanks after the text up to the last column, so that the prompt's row is
  // a bar in the current background.
  bool fillsRow = false;
};

// The sets of repeat keys the screens use, beside the keys' own texts
// (shell/terminal.h).
namespace keys {
inline constexpr std::string_view kLowerC[] = {"c"};
inline constexpr std::string_view kEitherC[] = {"c", "C"};
inline constexpr std::string_view kEitherA[] = {"a", "A"};
}  // namespace keys

}  // namespace titralon
