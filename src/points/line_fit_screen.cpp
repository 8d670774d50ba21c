// SPDX-License-Identifier: MIT
// The character plot of a point set and its fitted line.
#include "points/line_fit_screen.h"

#include <set>

#include "shell/console_screen.h"
#include "shell/error_trap.h"
#include "shell/palette.h"

namespace titralon::points {

using namespace palette;

namespace {
// Printed output and the literals below must agree: kEmptyRow holds 15 blanks before its bar,
// which puts it in this same column 16, and the dashes of kAxis begin one column further right, at
// kPlotOrigin.
constexpr int kBarColumn = 16;
constexpr int kMaxLabelColumn = 64;
constexpr std::string_view kEmptyRow = "               |";
constexpr std::string_view kAxis =
    "                --------------------------------------------------";
constexpr std::string_view kLabelIndent = "               ";
}  // namespace

// Needs points that have a fitted line, so at least two different x: placePoints divides by xmax -
// xmin and raises a condition when that is 0. It runs before anything is printed.
void roughPlot(ConsoleScreen& console, const PointSet& points, const LineFit& fit) {
  const RoughPlotFrame frame = placePoints(points);

  console.setColors(kGreen);
  for (int r = 1; r <= kPlotRows; ++r) {
    if (const std::optional<int> column = fittedLineColumn(frame, fit, r)) {
      console.toColumn(*column);
      console.printText(".");
    }
    // Ends the row even when it got no ".", so exactly kPlotRows lines are passed; the move back
    // up below counts on that.
    console.blankLine();
  }

  // Back to the first "." row; the points' rows are written over those rows
  // from column 1, so a "." right of a row's "*" stays visible.
  console.moveCursor(console.cursorRow() - kPlotRows, 1);
  console.setColors(kYellow);
  const bool oneRow = allOnOneRow(frame);
  for (int r = 1; r <= kPlotRows; ++r) {
    if (const std::optional<int> j = pointOnRow(frame, r)) {
      // The label is the y of the one point drawn, not a scale value for the row; other points
      // whose row truncates to r go unlabelled.
      console.printNumber(frame.ys[*j]);
      console.toColumn(kBarColumn);
      console.printText("|");
      if (oneRow) {
        // Every point shares this row: each column gets its "*", left to right.
        std::set<int> columns;
        // The set merges points that round to the same column and hands them back in ascending
        // order, so the cursor only moves right. Offsets 0, 24 and 48 give columns 17, 41 and 65.
        for (int i = 1; i <= frame.points; ++i) columns.insert(plotColumn(frame.col[i]));
        for (int column : columns) {
          console.toColumn(column);
          console.printText("*");
        }
        console.blankLine();
      } else {
        console.toColumn(plotColumn(frame.col[*j]));
        console.printText("*", Ending::LineEnd);
      }
    } else {
      console.printText(kEmptyRow, Ending::LineEnd);
    }
  }

  console.printText(kAxis, Ending::LineEnd);
  console.printText(kLabelIndent);
  console.printNumber(frame.xmin);
  console.toColumn(kMaxLabelColumn);
  console.printNumber(frame.xmax);
  console.setColors(kWhite);
  console.blankLine();
}

std::string_view noLineMessage(NoLine why) {
  switch (why) {
    case NoLine::TooFewPoints:
      return "Fewer than two points: no line can be drawn.";
    case NoLine::AllXEqual:
      return "All x values are equal: no line can be drawn.";
  }
  return {};
}

std::optional<LineFit> fitAndPlot(ConsoleScreen& console, const PointSet& points) {
  const FitResult result = leastSquaresFit(points);
  // noLine has a meaning only when line is empty; after a successful fit it still holds
  // TooFewPoints, so line must be tested first.
  if (!result.line) {
    showErrorMessage(console, noLineMessage(result.noLine));
    return std::nullopt;
  }
  roughPlot(console, points, *result.line);
  return result.line;
}

}  // namespace titralon::points
