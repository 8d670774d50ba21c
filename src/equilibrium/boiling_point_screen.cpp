// SPDX-License-Identifier: MIT
// Menu item 13: boiling point at a new pressure, or vapour pressure at a new
// temperature, from one known boiling point and the compound class.
#include <algorithm>

#include "equilibrium/boiling_point.h"
#include "equilibrium/screens.h"
#include "shell/checked.h"
#include "shell/console_screen.h"
#include "shell/end_prompt.h"
#include "shell/palette.h"
#include "shell/repeat_screen.h"

namespace titralon::equilibrium {

using namespace palette;

namespace {

// The prompt that ends the screen, and the keys that repeat it.
constexpr EndPrompt kEndPrompt{
    "Press 'c' to do another b.p. calculation, press 'm' to return to main menu", keys::kEitherC};

constexpr int kRedBackground = kLightRed;  // shows red

constexpr int kPathFirstRow = 13;
constexpr int kHighestResultBaseRow = 23;
constexpr int kValueColumn = 66;
constexpr int kUnitColumn = 72;

// One piece of the choice screen, at its row and column, in its colour.
void piece(ConsoleScreen& console, int row, int column, int colour, const char* text) {
  console.moveCursor(row, column);
  console.setColors(colour);
  console.printText(text);
}

// The rest of a table row is filled with its background up to column 80.
void tableRow(ConsoleScreen& console, std::string_view text) {
  console.printText(text);
  console.toColumn(80);
  console.printText(" ", Ending::LineEnd);
}

// Shows the class table over the top rows and reads the class at row r.
float classPrompt(ConsoleScreen& console, int r) {
  console.moveCursor(1, 1);
  console.setColors(kWhite, kBlue);
  tableRow(console, "Class");
  for (const CompoundClass& cls : kCompoundClasses) {
    console.setColors(kWhite, cls.background);
    tableRow(console, cls.line);
  }
  console.setColors(kWhite, kBlack);
  console.moveCursor(r, 1);
  return console.inputNumber("Enter the compound class (see above):", QuestionMark::No);
}

void pathHeading(ConsoleScreen& console, const char* first) {
  console.setColors(kWhite, kBlack);
  console.clearScreen();
  console.moveCursor(kPathFirstRow, 1);
  console.printText(first, Ending::LineEnd);
  console.printText("from its boiling point, T1, at pressure P1:", Ending::LineEnd);
  console.blankLine();
}

// The vapour pressure at T2; false when the class was rejected.
bool vaporPressurePath(ConsoleScreen& console) {
  pathHeading(console, "To estimate the vapor pressure, P2, at a temperature T2 of a substance");
  const float t1 = console.inputNumber("Enter the known b.p., T1 (deg. C):", QuestionMark::No);
  const float p1 = console.inputNumber("Enter the pressure, P1 (torr):", QuestionMark::No);
  const float t2 = console.inputNumber("Enter the new temperature, T2 (deg. C):", QuestionMark::No);
  const int r = std::min(console.cursorRow(), kHighestResultBaseRow);

  const float c = classPrompt(console, r);
  if (!isCompoundClass(c)) return false;
  const float tn = normalBoilingPoint(t1, p1, c);
  const float p2 = vaporPressureAt(tn, classSlope(tn, c), t2);

  console.moveCursor(r + 2, 1);
  console.setColors(kWhite, kRedBackground);
  console.printText(" At a temperature of ");
  console.printNumber(t2);
  console.printText(" deg. C, the vapor pressure should be");
  console.toColumn(kValueColumn);
  const bool inAtmospheres = shownInAtmospheres(p2);
  const float shown = inAtmospheres ? torrToAtmospheres(p2) : p2;
  console.printFixed(shown, Ending::LineEnd);
  console.moveCursor(r + 2, kUnitColumn);
  console.printText(inAtmospheres ? " atm " : " torr ", Ending::LineEnd);
  return true;
}

// The boiling point at P2; false when the class was rejected.
bool boilingPointPath(ConsoleScreen& console) {
  pathHeading(console, "To estimate the boiling point, T2, at a pressure P2 of a substance");
  const float t1 = console.inputNumber("Enter the known b.p., T1 (deg. C):", QuestionMark::No);
  const float p1 = console.inputNumber("Enter the pressure, P1 (torr):", QuestionMark::No);
  const float p2 = console.inputNumber("Enter the new pressure, P2 (torr):", QuestionMark::No);
  const int r = console.cursorRow();

  const float c = classPrompt(console, r);
  if (!isCompoundClass(c)) return false;
  const float tn = normalBoilingPoint(t1, p1, c);
  const float t2 = boilingPointAt(tn, classSlope(tn, c), p2);

  console.blankLine();
  console.setColors(kWhite, kRedBackground);
  console.printText(" At a pressure of ");
  console.printNumber(p2);
  console.printText(" torr, the boiling point should be ");
  console.printInteger(toInt16(t2));
  console.printText(" deg.C ", Ending::LineEnd);
  return true;
}

// One pass: the two paths, the one chosen by its key; any other key leaves,
// and a path that takes no answer starts the pass again.
PassEnd boilingPointPass(ConsoleScreen& console) {
  console.setColors(kLightBlue, kBlack);
  console.clearScreen();
  piece(console, 4, 1, kLightBlue, "To calculate a ");
  piece(console, 4, 16, kYellow, "boiling temperature");
  piece(console, 4, 36, kLightBlue, " at a new pressure, press");
  piece(console, 4, 61, kYellow, " 'T'");
  piece(console, 6, 1, kLightBlue, "  To calculate a ");
  piece(console, 6, 18, kYellow, "vapor pressure");
  piece(console, 6, 33, kLightBlue, " at a new temperature, press");
  piece(console, 6, 61, kYellow, " 'P'");

  const std::string key = console.waitForKey();
  bool answered;
  if (key == "T" || key == "t")
    answered = boilingPointPath(console);
  else if (key == "P" || key == "p")
    answered = vaporPressurePath(console);
  else
    return PassEnd::Leave;
  if (!answered) return PassEnd::Repeat;

  console.setColors(kWhite, kBlue);
  console.blankLine();
  return PassEnd::Prompt;
}

}  // namespace

void boilingPointScreen(ConsoleScreen& console) {
  repeatScreen(console, kEndPrompt, boilingPointPass);
}

}  // namespace titralon::equilibrium
