// SPDX-License-Identifier: MIT
#pragma once

// Rows and checks the unit-conversion screen tests share.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/screen_helpers.h"
#include "support/screen_session.h"

namespace titralon::test {

// The row of the last typed line: it starts with "? ". 0 when there is none.
inline int lastInputRow(const ScreenSession& s) {
  for (int r = 24; r >= 1; --r)
    if (s.row(r).starts_with("? ")) return r;
  return 0;
}

// The rows below the last typed line are exactly these, and every row after
// them down to row 24 is blank.
inline void expectRowsAfterInput(const ScreenSession& s, const std::vector<std::string>& expected) {
  const int input = lastInputRow(s);
  ASSERT_GT(input, 0) << s.rows(1, 25);
  for (int r = input + 1; r <= 24; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - input - 1);
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(s.row(r), padRow(i < expected.size() ? expected[i] : "")) << s.rows(1, 25);
  }
  EXPECT_LE(input + static_cast<int>(expected.size()), 24) << s.rows(1, 25);
}

}  // namespace titralon::test
