// SPDX-License-Identifier: MIT
#pragma once

// The items of the main menu: one table, from which the menu is drawn and
// the number typed is dispatched.

#include <span>
#include <string_view>

namespace titralon {

class ConsoleScreen;

// One item: the number that starts it, where the menu shows it, and what it
// starts.
struct MenuItem {
  int number;
  int row;     // the menu's row, as drawn before the prompt scrolls it
  int column;  // the column positioning before the text
  // The text as the menu shows it, blanks included: its number, ". ", its name.
  std::string_view text;
  // What the item starts; empty for the item that ends the program.
  void (*screen)(ConsoleScreen&);
};

// A section's name at the start of a row of the menu.
struct MenuSection {
  int row;
  std::string_view name;
};

// The rows the items and sections take.
inline constexpr int kFirstItemRow = 10;
inline constexpr int kLastItemRow = 23;
// The numbers 1 to this are the menu's own: one without an item draws the
// menu again with no message; any other number is a wrong one.
inline constexpr int kLastMenuNumber = 33;

// Every item, row by row, left to right.
std::span<const MenuItem> menuItems();
// Every section, top to bottom.
std::span<const MenuSection> menuSections();

// The item of this number, or none.
const MenuItem* findMenuItem(int number);

}  // namespace titralon
