// SPDX-License-Identifier: MIT
// The main menu's items: what the menu shows is what the numbers start, and
// every other number from 0 to 255 draws the menu again.
#include "app/menu_items.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

// The menu freshly drawn and waiting for the item number.
const ScreenSession& freshMenu() {
  static ScreenSession menu = [] {
    ScreenSession s;
    s.run();
    return s;
  }();
  return menu;
}

// The numbers the drawn menu shows: each "<digits>. " on its rows.
std::set<int> numbersShown() {
  std::set<int> shown;
  for (int r = 1; r <= 25; ++r) {
    const std::string row = freshMenu().row(r);
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(row[i])) || (i > 0 && row[i - 1] != ' '))
        continue;
      std::size_t end = i;
      while (end < row.size() && std::isdigit(static_cast<unsigned char>(row[end]))) ++end;
      if (row.compare(end, 2, ". ") == 0) shown.insert(std::stoi(row.substr(i, end - i)));
      i = end;
    }
  }
  return shown;
}

TEST(MenuItems, TheMenuShowsEveryItemOfTheTableAndNoOther) {
  std::set<int> inTable;
  for (const MenuItem& item : menuItems()) {
    inTable.insert(item.number);
    // The text names the item's number; drawn after the scroll, one row up.
    std::string text(item.text);
    text.erase(0, text.find_first_not_of(' '));
    EXPECT_EQ(text.rfind(std::to_string(item.number) + ". ", 0), 0u) << item.text;
    EXPECT_EQ(freshMenu()
                  .row(item.row - 1)
                  .substr(static_cast<std::size_t>(item.column - 1), item.text.size()),
              item.text);
  }
  EXPECT_EQ(numbersShown(), inTable);
  EXPECT_EQ(numbersShown(),
            (std::set<int>{1, 2, 5, 10, 11, 12, 13, 15, 16, 17, 18, 19, 25, 26, 30, 32, 33}));
}

// Each number the menu shows starts something other than the menu: a
// calculator's screen, the command shell, or the end of the program (in a
// folder of its own, for the compounds file).
using MenuItemsInFolder = InTemporaryFolder;
TEST_F(MenuItemsInFolder, EveryNumberShownStartsItsItem) {
  for (int number : numbersShown()) {
    SCOPED_TRACE(number);
    ScreenSession s{std::to_string(number) + "\r"};
    const bool ended = s.run();
    EXPECT_EQ(ended, number == 33);
    EXPECT_EQ(s.terminal().shellRuns(), number == 32 ? 1 : 0);
    if (number != 32) EXPECT_FALSE(s.grid() == freshMenu().grid()) << s.rows(1, 25);
  }
}

// Every other number from 0 to 255 is an unknown item: the menu is drawn
// again at once ("Wrong number!" below 1 and above 33 is cleared with it).
TEST(MenuItems, EveryNumberTheMenuDoesNotShowDrawsTheMenuAgain) {
  const std::set<int> shown = numbersShown();
  ASSERT_FALSE(shown.empty());
  for (int number = 0; number <= 255; ++number) {
    if (shown.count(number) != 0) continue;
    ScreenSession s{std::to_string(number) + "\r"};
    EXPECT_FALSE(s.run()) << number;  // waiting at the new menu's prompt
    EXPECT_EQ(s.terminal().keysLeft(), 0u) << number;
    EXPECT_EQ(s.terminal().shellRuns(), 0) << number;
    EXPECT_TRUE(s.grid() == freshMenu().grid()) << "typed " << number << "\n" << s.rows(1, 25);
    EXPECT_EQ(findMenuItem(number), nullptr) << number;
  }
}

}  // namespace
}  // namespace titralon::test
