// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "points/point_set.h"
#include "points/point_set_screen.h"
#include "support/screen_session.h"

// What the tests of point-set screens share: rows read up from the cursor, and the
// point-set dialogue run on a console of its own.
namespace titralon::test {

// Expects the rows that end on the cursor's row (the last text is the row the
// cursor stands on), wherever scrolling has left them.
inline void expectRowsToCursor(ScreenSession& s, const std::vector<std::string>& rows) {
  const int first = s.console().cursorRow() - static_cast<int>(rows.size()) + 1;
  ASSERT_GE(first, 1) << "more rows than the screen holds above the cursor";
  s.expectRows(first, rows);
}

// The dialogue of one use, run on a fresh console until it returns or the
// keys run out (`completed` says which); `loaded` is what it returned.
struct DialogueRun {
  DialogueRun(points::PointSetUse use, std::string_view keys) : session(keys) {
    completed = session.runScreen(
        [&](ConsoleScreen& c) { loaded = points::pointSetDialogue(c, use, points); });
  }
  void expectEnding(const std::vector<std::string>& rows) { expectRowsToCursor(session, rows); }
  int cursorRow() { return session.console().cursorRow(); }

  ScreenSession session;
  points::PointSet points;
  bool completed = false;
  bool loaded = false;
};

}  // namespace titralon::test
