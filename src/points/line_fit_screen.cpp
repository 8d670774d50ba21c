// The character plot of a point set and its fitted line.
#include "points/line_fit_screen.h"

#include "shell/console_screen.h"
#include "shell/palette.h"

namespace titralon::points {

using namespace palette;

namespace {
constexpr int kBarColumn = 16;
constexpr int kMaxLabelColumn = 64;
constexpr std::string_view kEmptyRow = "               |";
constexpr std::string_view kAxis =
    "                --------------------------------------------------";
constexpr std::string_view kLabelIndent = "               ";
}  // namespace

void roughPlot(ConsoleScreen& console, const PointSet& points, const LineFit& fit) {
  const RoughPlotFrame frame = placePoints(points);

  console.setColors(kGreen);
  for (int r = 1; r <= kPlotRows; ++r) {
    console.toColumn(plotColumn(fittedLineOffset(frame, fit, r)));
    console.printText(".", Ending::LineEnd);
  }

  // Back to the first "." row; the points' rows are written over those rows
  // from column 1, so a "." right of a row's "*" stays visible.
  console.moveCursor(console.cursorRow() - kPlotRows, 1);
  console.setColors(kYellow);
  for (int r = 1; r <= kPlotRows; ++r) {
    if (const std::optional<int> j = pointOnRow(frame, r)) {
      console.printNumber(frame.ys[*j]);
      console.toColumn(kBarColumn);
      console.printText("|");
      console.toColumn(plotColumn(frame.col[*j]));
      console.printText("*", Ending::LineEnd);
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

LineFit fitAndPlot(ConsoleScreen& console, const PointSet& points) {
  const LineFit fit = leastSquaresFit(points);
  roughPlot(console, points, fit);
  return fit;
}

}  // namespace titralon::points
