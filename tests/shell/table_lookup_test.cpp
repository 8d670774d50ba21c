// SPDX-License-Identifier: MIT
// Tests of looking up table entries by their text.
#include "shell/table_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace titralon::test {
namespace {

struct Entry {
  std::string_view name;
  std::string_view other;
  int value;
};

constexpr std::array<Entry, 4> kTable{{
    {"a", "x", 1},
    {"A", "y", 2},
    {"ab", "x", 3},
    {"a", "z", 4},  // a second "a": never found by name
}};

TEST(FindEntry, FirstExactMatchInTableOrder) {
  struct Case {
    std::string_view text;
    int value;  // 0: not found
  } cases[] = {
      {"a", 1},
      {"A", 2},
      {"ab", 3},
      // Case counts, and only the whole text matches.
      {"AB", 0},
      {"b", 0},
      {"a ", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const Entry* e = findEntry(kTable, &Entry::name, c.text);
    EXPECT_EQ(e ? e->value : 0, c.value);
  }
  // The field searched is the one named; the first of two matches wins.
  EXPECT_EQ(findEntry(kTable, &Entry::other, "x")->value, 1);
  EXPECT_EQ(findEntry(kTable, &Entry::other, "z")->value, 4);
  // The entry found is the table's own, not a copy.
  EXPECT_EQ(findEntry(kTable, &Entry::name, "ab"), &kTable[2]);
}

TEST(FindEntry, UsableInConstantExpressionsAndOnPlainArrays) {
  static_assert(findEntry(kTable, &Entry::name, "A")->value == 2);
  static_assert(findEntry(kTable, &Entry::name, "B") == nullptr);
  constexpr Entry plain[] = {{"p", "", 7}};
  EXPECT_EQ(findEntry(plain, &Entry::name, "p")->value, 7);
}

}  // namespace
}  // namespace titralon::test
