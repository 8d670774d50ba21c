#pragma once

// The prompts that end screens and the keys that repeat them.

#include <span>
#include <string_view>

namespace titralon {

// A prompt that ends a screen, and the keys that repeat the screen; every
// other key leaves it. Keys are compared exactly, case-sensitively.
struct EndPrompt {
  std::string_view text;
  std::span<const std::string_view> repeatKeys;
};

// The key sets that repeat a screen: each screen's own prompt text is in its
// screen file, with the trailing blanks, colons and double blanks it shows.
namespace prompts {

inline constexpr std::string_view kLowerC[] = {"c"};
inline constexpr std::string_view kEitherC[] = {"c", "C"};
inline constexpr std::string_view kEitherA[] = {"a", "A"};

}  // namespace prompts
}  // namespace titralon
