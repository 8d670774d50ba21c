// SPDX-License-Identifier: MIT
#pragma once

// An element's symbol held in place, for the element tables.

#include <array>
#include <cstddef>
#include <string_view>

namespace titralon::formula {

// A symbol of one to three letters, kept in the object itself rather than
// pointed to: a table of them holds no pointers, so a position-independent
// program has nothing to relocate in it at the start and its pages stay
// shared with the file, not copied.
class ElementSymbol {
 public:
  // NOLINTNEXTLINE(google-explicit-constructor): the tables are written with plain literals
  consteval ElementSymbol(const char* text) {
    while (text[size_] != '\0') {
      if (size_ == letters_.size()) throw "an element symbol has at most three letters";
      letters_[size_] = text[size_];
      ++size_;
    }
  }
  // NOLINTNEXTLINE(google-explicit-constructor): a symbol is read as text
  constexpr operator std::string_view() const { return {letters_.data(), size_}; }
  friend constexpr bool operator==(const ElementSymbol& a, const ElementSymbol& b) {
    return std::string_view(a) == std::string_view(b);
  }
  friend constexpr bool operator==(const ElementSymbol& a, std::string_view b) {
    return std::string_view(a) == b;
  }

 private:
  std::array<char, 3> letters_{};
  unsigned char size_ = 0;
};

}  // namespace titralon::formula
