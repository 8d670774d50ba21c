// SPDX-License-Identifier: MIT
// Tests of the main menu, the program loop and the error trap.
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "shell/checked.h"
#include "shell/error_trap.h"
#include "support/screen_session.h"

namespace titralon::test {
namespace {

TEST(MainMenu, WholeScreenAfterBothScrolls) {
  ScreenSession s{"33\r"};
  EXPECT_TRUE(s.run());
  const std::vector<std::string> expected = {
      "",
      "                              TITRALON 2.0",
      "",
      "              ************************************************",
      "",
      "                                MAIN MENU.",
      "",
      "UNIT CONVERSIONS  1. Energy and Spectroscopy      5. Solvent Mixture Composition",
      "                  2. Other unit conversions",
      "",
      "EQUILIBRIUM.     10. Weak acid and strong base   12. Thermodynamic parameters.",
      "                 11. Weak acid and weak base     13. B.p./Pressure Correction.",
      "",
      "KINETICS         15. Rate constants              17. Enzyme kinetics.",
      "                 16. Activation parameters",
      "",
      "MATH             18. Quadratic equation          19. Least squares line",
      "",
      "OTHER            25. M.W. & % composition        30. Compounds file",
      "                 26. Isotopic abundance ratios   32. DOS Shell",
      "                                                 33. Exit to DOS",
      "",
      "Enter appropriate number:33",
      "",
      "",
  };
  ASSERT_EQ(expected.size(), 25u);
  s.expectRows(1, expected);
}

TEST(MainMenu, Colours) {
  ScreenSession s{"33\r"};
  s.run();
  // The blue band: column positioning writes its blanks in the band's colours too.
  EXPECT_EQ(s.colourRuns(1), "1-76 3/9, 77-80 9/0");
  EXPECT_EQ(s.colourRuns(2), "1-76 3/9, 77-80 9/0");
  EXPECT_EQ(s.colourRuns(3), "1-76 3/9, 77-80 9/0");
  EXPECT_EQ(s.colourRuns(4), "1-80 9/0");  // the lower frame line
  EXPECT_EQ(s.colourRuns(6), "1-80 9/0");
  // Section names in light blue, entries in white; cells never written keep
  // the light blue of the clearing.
  EXPECT_EQ(s.colourRuns(8), "1-18 9/0, 19-80 7/0");
  EXPECT_EQ(s.colourRuns(11), "1-17 9/0, 18-78 7/0, 79-80 9/0");
  EXPECT_EQ(s.colourRuns(14), "1-17 9/0, 18-69 7/0, 70-80 9/0");
  EXPECT_EQ(s.colourRuns(17), "1-17 9/0, 18-71 7/0, 72-80 9/0");
  EXPECT_EQ(s.colourRuns(19), "1-17 9/0, 18-67 7/0, 68-80 9/0");
  EXPECT_EQ(s.colourRuns(21), "1-64 7/0, 65-80 9/0");
}

}  // namespace
}  // namespace titralon::test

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

TEST(MainMenu, FreshMenuWaitsOnRowTwentyFour) {
  const ScreenSession& s = freshMenu();
  EXPECT_EQ(s.row(1), padRow("              ************************************************"));
  EXPECT_EQ(s.row(22), padRow("                                                 33. Exit to DOS"));
  EXPECT_EQ(s.row(23), padRow(""));
  EXPECT_EQ(s.row(24), padRow("Enter appropriate number:"));
  EXPECT_EQ(s.row(25), padRow(""));
}

TEST(MainMenu, ItemNumberRoundsHalvesToEven) {
  const struct {
    const char* typed;
    int item;  // when no condition is raised
    std::optional<Condition> raised;
  } cases[] = {
      {"1.5", 2, {}},
      {"2.5", 2, {}},
      {"0.5", 0, {}},
      {"-0.5", 0, {}},
      {"0.4", 0, {}},
      {"", 0, {}},
      {"32.5", 32, {}},
      {"33.4", 33, {}},
      {"255.4", 255, {}},
      {"&HFF", 255, {}},
      {"-1", 0, Condition::IllegalFunctionCall},
      {"256", 0, Condition::IllegalFunctionCall},
      {"255.5", 0, Condition::IllegalFunctionCall},  // rounds to 256
      {"-0.6", 0, Condition::IllegalFunctionCall},   // rounds to -1
      {"32767", 0, Condition::IllegalFunctionCall},
      // Beyond the 16-bit range: an unknown item, not a failed calculation.
      {"40000", kUnknownChoice, {}},
      {"-32769", kUnknownChoice, {}},
      {"1E+30", kUnknownChoice, {}},
  };
  for (const auto& c : cases) {
    ScreenSession s{std::string(c.typed) + "\r"};
    int item = -100;
    const auto raised =
        conditionOf([&] { s.runScreen([&](ConsoleScreen& con) { item = showMainMenu(con); }); });
    EXPECT_EQ(raised, c.raised) << "typed " << c.typed;
    if (!c.raised) {
      EXPECT_EQ(item, c.item) << "typed " << c.typed;
    }
  }
}

TEST(MainMenu, WrongAndUnusedNumbersDrawTheMenuAgain) {
  // "Wrong number!" (0, 0.4, an empty line, 34, 255) is cleared at once by the
  // new menu, as are the unused items 3 and 31: the screen is the fresh menu.
  for (const char* typed : {"0", "0.4", "", "34", "255", "3", "31", "-0.5"}) {
    ScreenSession s{std::string(typed) + "\r"};
    EXPECT_FALSE(s.run()) << typed;  // waiting at the new menu's prompt
    EXPECT_TRUE(s.grid() == freshMenu().grid()) << "typed " << typed << "\n" << s.rows(1, 25);
  }
}

TEST(MainMenu, TextIsRedoneWithoutRedrawingTheMenu) {
  ScreenSession s{"five\r"};
  EXPECT_FALSE(s.run());
  // The menu moved up by three more rows; it was not drawn again.
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(s.row(r), freshMenu().row(r + 3)) << "row " << r;
  EXPECT_EQ(s.row(21), padRow("Enter appropriate number:five"));
  EXPECT_EQ(s.row(22), padRow(""));
  EXPECT_EQ(s.row(23), padRow("Redo from start"));
  EXPECT_EQ(s.row(24), padRow("Enter appropriate number:"));
}

TEST(MainMenu, IllegalNumbersShowTheMessageThenTheMenuAfterAKey) {
  const std::string message = "Illegal function call (e.g. log(-1). Check your data.";
  for (const char* typed : {"-1", "256"}) {
    SCOPED_TRACE(typed);
    ScreenSession s{std::string(typed) + "\r"};
    EXPECT_FALSE(s.run());  // waiting for the key
    EXPECT_EQ(s.row(21), padRow(std::string("Enter appropriate number:") + typed));
    EXPECT_EQ(s.row(22), padRow(message));
    EXPECT_EQ(s.colourRuns(22), "1-53 28/0, 54-80 7/0");  // blinking light red on the menu's black
    EXPECT_EQ(s.row(23), padRow("Press any key to continue"));
    // The row scrolled in after the message keeps its blinking colours in the blanks.
    EXPECT_EQ(s.colourRuns(23), "1-25 7/0, 26-80 28/0");
    EXPECT_EQ(s.row(24), padRow(""));

    ScreenSession after{std::string(typed) + "\r" + "q"};
    EXPECT_FALSE(after.run());
    EXPECT_TRUE(after.grid() == freshMenu().grid()) << after.rows(1, 25);
  }
}

TEST(MainMenu, ANumberBeyondTheIntegerRangeIsAnUnknownItem) {
  // As 34 does: "Wrong number!", cleared at once by the menu drawn again.
  for (const char* typed : {"40000", "-32769", "1E+30"}) {
    ScreenSession s{std::string(typed) + "\r"};
    EXPECT_FALSE(s.run()) << typed;  // waiting at the new menu's prompt
    EXPECT_TRUE(s.grid() == freshMenu().grid()) << s.rows(1, 25);
  }
}

TEST(MainMenu, ExitAndCommandShell) {
  ScreenSession exit{
      "33\r"
      "1\r"};
  EXPECT_TRUE(exit.run());
  EXPECT_EQ(exit.terminal().keysLeft(), 2u);
  EXPECT_EQ(exit.terminal().shellRuns(), 0);

  for (const char* typed : {"32", "32.5"}) {
    ScreenSession shell{std::string(typed) + "\r"};
    EXPECT_FALSE(shell.run());  // back at the menu's prompt
    EXPECT_EQ(shell.terminal().shellRuns(), 1) << typed;
    EXPECT_TRUE(shell.grid() == freshMenu().grid()) << shell.rows(1, 25);
  }
}

TEST(ErrorTrap, HandledConditionsShowTheirMessageBelowTheScreen) {
  // The message in blinking light red on the background then set (1, blue); the
  // rest of each row keeps the colours the scripted console starts with (7/0).
  const struct {
    Condition condition;
    std::vector<std::string> messageRows;
    std::vector<std::string> messageColours;
  } cases[] = {
      {Condition::DivisionByZero, {"Division by zero. Check your data."}, {"1-34 28/1, 35-80 7/0"}},
      {Condition::IllegalFunctionCall,
       {"Illegal function call (e.g. log(-1). Check your data."},
       {"1-53 28/1, 54-80 7/0"}},
      {Condition::OutOfMemory, {"Out of memory."}, {"1-14 28/1, 15-80 7/0"}},
      {Condition::InputPastEnd,
       {"Input past end of file (the program is looking for more data than are present in",
        " your file)."},  // one text of 92 characters, wrapped at column 80
       {"1-80 28/1", "1-12 28/1, 13-80 7/0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.condition));
    ScreenSession s{"k"};
    TrapOutcome outcome{};
    EXPECT_TRUE(s.runScreen([&](ConsoleScreen& con) {
      con.setColors(14, 1);
      con.printText("partial result", Ending::LineEnd);
      outcome = runErrorTrap(con, c.condition);
    }));
    EXPECT_EQ(outcome, TrapOutcome::BackToMenu);
    EXPECT_EQ(s.terminal().keysLeft(), 0u);         // the key was waited for
    EXPECT_EQ(s.row(1), padRow("partial result"));  // the screen is not cleared
    int r = 2;
    for (std::size_t i = 0; i < c.messageRows.size(); ++i, ++r) {
      EXPECT_EQ(s.row(r), padRow(c.messageRows[i]));
      EXPECT_EQ(s.colourRuns(r), c.messageColours[i]);  // background kept
    }
    EXPECT_EQ(s.row(r), padRow("Press any key to continue"));
    EXPECT_EQ(s.colourRuns(r), "1-25 7/1, 26-80 7/0");
    EXPECT_EQ(s.console().foreground(), 7);
  }
}

TEST(ErrorTrap, OtherConditionsPrintTheirNumberThenWhatHappenedAndGoBackToTheMenu) {
  const struct {
    Condition condition;
    const char* text;
    const char* colours;
    const char* sentence;
  } cases[] = {{Condition::Overflow, "Errorr number 6 ", "1-19 14/1, 20-80 7/0",
                "A number is beyond the range this calculation can hold. Check your data."},
               {Condition::BadFileName, "Errorr number 52 ", "1-20 14/1, 21-80 7/0",
                "The file name is not one this system accepts. Check the name."},
               {Condition::PathNotFound, "Errorr number 76 ", "1-20 14/1, 21-80 7/0",
                "The path was not found. Check the name."}};
  for (const auto& [condition, text, colours, sentence] : cases) {
    ScreenSession s{"k"};
    TrapOutcome outcome{};
    // condition by copy: some compilers cannot yet capture a structured binding.
    s.runScreen([&, condition = condition](ConsoleScreen& con) {
      con.setColors(14, 1);
      con.printText("x =");
      outcome = runErrorTrap(con, condition);
    });
    EXPECT_EQ(outcome, TrapOutcome::BackToMenu);
    EXPECT_EQ(s.terminal().keysLeft(), 0u);  // the key was waited for
    EXPECT_EQ(s.row(1), padRow(std::string("x =") + text));
    EXPECT_EQ(s.colourRuns(1), colours);
    const std::string message = sentence;
    EXPECT_EQ(s.row(2), padRow(message));
    EXPECT_EQ(s.colourRuns(2), std::to_string(1) + "-" + std::to_string(message.size()) +
                                   " 28/1, " + std::to_string(message.size() + 1) + "-80 7/0");
    EXPECT_EQ(s.row(3), padRow("Press any key to continue"));
    EXPECT_EQ(s.colourRuns(3), "1-25 7/1, 26-80 7/0");
  }
}

TEST(ErrorTrap, AnOverflowInACalculatorLeadsBackToTheMenu) {
  // Item 1 with 1E+38 kJ in J: the result is past single precision.
  ScreenSession s{"1\r1E+38,kJ,J\rk"};
  EXPECT_FALSE(s.run());  // at the menu's prompt again
  EXPECT_TRUE(s.grid() == freshMenu().grid()) << s.rows(1, 25);
}

}  // namespace
}  // namespace titralon::test
