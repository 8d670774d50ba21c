// SPDX-License-Identifier: MIT
// The main menu's items: the one table of what the menu shows and what each
// number starts. A new item takes a number no item has, 1 to 33, and a place
// on a row of its section.
#include "app/menu_items.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "compounds/screens.h"
#include "equilibrium/screens.h"
#include "formula/screens.h"
#include "kinetics/screens.h"
#include "math/screens.h"
#include "shell/condition.h"
#include "shell/console_screen.h"
#include "units/screens.h"

namespace titralon {

namespace {

// Item 32: the command interpreter, then the menu again.
void commandShell(ConsoleScreen& c) {
  const int err = c.runShell();
  if (err == ENOMEM || err == EAGAIN) raiseCondition(Condition::OutOfMemory);
  if (err != 0) raiseCondition(Condition::IllegalFunctionCall);
}

constexpr int kLeft = 18;   // the left column of items 10 and above
constexpr int kRight = 48;  // the right column, before two blanks

constexpr std::array kItems = {
    MenuItem{1, 10, 19, "1. Energy and Spectroscopy", units::energyUnitsScreen},
    MenuItem{5, 10, 49, "  5. Solvent Mixture Composition", units::solventMixtureScreen},
    MenuItem{2, 11, 19, "2. Other unit conversions", units::otherUnitsScreen},
    MenuItem{10, 13, kLeft, "10. Weak acid and strong base", equilibrium::weakAcidStrongBaseScreen},
    MenuItem{12, 13, kRight, "  12. Thermodynamic parameters.",
             equilibrium::thermodynamicParametersScreen},
    MenuItem{11, 14, kLeft, "11. Weak acid and weak base", equilibrium::weakAcidWeakBaseScreen},
    MenuItem{13, 14, kRight, "  13. B.p./Pressure Correction.", equilibrium::boilingPointScreen},
    MenuItem{15, 16, kLeft, "15. Rate constants", kinetics::rateConstantsScreen},
    MenuItem{17, 16, kRight, "  17. Enzyme kinetics.", kinetics::enzymeKineticsScreen},
    MenuItem{16, 17, kLeft, "16. Activation parameters", kinetics::activationParametersScreen},
    MenuItem{18, 19, kLeft, "18. Quadratic equation", math::quadraticEquationScreen},
    MenuItem{19, 19, kRight, "  19. Least squares line", math::leastSquaresLineScreen},
    MenuItem{25, 21, kLeft, "25. M.W. & % composition", formula::formulaWeightScreen},
    MenuItem{30, 21, kRight, "  30. Compounds file", compounds::compoundsFileScreen},
    MenuItem{26, 22, kLeft, "26. Isotopic abundance ratios", formula::isotopePatternScreen},
    MenuItem{32, 22, kRight, "  32. DOS Shell", commandShell},
    MenuItem{33, 23, kRight, "  33. Exit to DOS", nullptr},
};

constexpr std::array kSections = {
    MenuSection{10, "UNIT CONVERSIONS"},
    MenuSection{13, "EQUILIBRIUM."},
    MenuSection{16, "KINETICS"},
    MenuSection{19, "MATH"},
    MenuSection{21, "OTHER"},
};

// The table holds together: numbers 1 to 33, each once; rows in order and,
// on a row, columns from left to right; the section names on the items' rows.
constexpr bool wellFormed() {
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    const MenuItem& item = kItems[i];
    if (item.number < 1 || item.number > kLastMenuNumber) return false;
    if (item.row < kFirstItemRow || item.row > kLastItemRow) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kItems[j].number == item.number) return false;
      if (kItems[j].row > item.row) return false;
      if (kItems[j].row == item.row && kItems[j].column >= item.column) return false;
    }
  }
  for (std::size_t s = 1; s < kSections.size(); ++s)
    if (kSections[s - 1].row >= kSections[s].row) return false;
  return true;
}
static_assert(wellFormed(), "the menu's items: a number twice, out of 1-33, or out of order");

}  // namespace

std::span<const MenuItem> menuItems() {
  return kItems;
}

std::span<const MenuSection> menuSections() {
  return kSections;
}

const MenuItem* findMenuItem(int number) {
  const auto it = std::find_if(kItems.begin(), kItems.end(),
                               [number](const MenuItem& item) { return item.number == number; });
  return it == kItems.end() ? nullptr : &*it;
}

}  // namespace titralon
