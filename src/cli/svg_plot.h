// SPDX-License-Identifier: MIT
#pragma once

// A small writer of plain SVG pictures of measured points and fitted curves:
// panels stacked one under the other, each with its axes, round ticks and
// labels. Every drawn point and curve carries its data coordinates in
// data-x, data-y and data-points attributes, so that a reader can check them.

#include <string>
#include <vector>

namespace titralon::cli {

// A curve through (x[i], y[i]) in order; a dashed one stands for a second
// fit to compare.
struct PlotCurve {
  std::vector<double> x, y;
  bool dashed = false;
};

struct PlotPanel {
  std::string title;
  std::string xLabel, yLabel;
  double height = 320.0;  // pixels, axes and labels included
  // The points, with error bars where sd holds a positive value.
  std::vector<double> x, y, sd;
  std::vector<PlotCurve> curves;
  // A band between low and high over bandX (the confidence band).
  std::vector<double> bandX, bandLow, bandHigh;
  bool zeroLine = false;  // a line at y = 0 (the residuals' panel)
};

// Round tick values covering low .. high: 1, 2 or 5 times a power of ten
// apart, about `count` of them.
std::vector<double> roundTicks(double low, double high, int count);

// The whole picture as SVG text.
std::string svgOf(const std::vector<PlotPanel>& panels);

// Writes the picture; a file that cannot be written fails the input.
void writeSvgFile(const std::string& name, const std::string& svg);

}  // namespace titralon::cli
