// SPDX-License-Identifier: MIT
// Plain SVG pictures of points and curves.
#include "cli/svg_plot.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "cli/output.h"
#include "cli/svg_writer.h"

namespace titralon::cli {

namespace {

// Turns panels of points, curves and bands into one SVG text, and writes such a text to a file.
// For each panel, svgOf first collects the values' extent in two Range objects; axisOf then widens
// both and picks the ticks, and only after that can the X and Y mappings turn data into pixels.
// Elements are appended in painting order, from the grid up to the points, because SVG paints
// later elements over earlier ones.
constexpr double kWidth = 640.0;
constexpr double kLeft = 84.0, kRight = 24.0, kTop = 28.0, kBottom = 52.0;

// Pixels to 2 decimals.
std::string px(double v) {
  return svgFixed(v, 2);
}

// A data value for the data- attributes: every digit of the double.
std::string data(double v) {
  // 17 significant digits read back as the same double: 0.1 becomes 0.10000000000000001.
  return svgGeneral(v, 17);
}

// The text of a tick value at the step's precision.
std::string tickText(double value, double step) {
  char buf[48];
  // A rounding residue next to zero would otherwise print as something like 1e-17 or -0.0.
  if (std::abs(value) < step * 1e-9) value = 0.0;
  const double magnitude = std::max(std::abs(value), step);
  if (magnitude >= 1e6 && step >= 1e5) {
    std::snprintf(buf, sizeof buf, "%g", value);
  } else if (step < 1e-4 && std::abs(value) < 1e-3) {
    std::snprintf(buf, sizeof buf, "%.3g", value);
  } else {
    // The decimals follow the step's power of ten: a step of 0.05 gives 2, 0.1 gives 1 and 20
    // gives 0. The 1e-9 is needed because svgOf passes the difference of two ticks, which may fall
    // just under 0.1 and would then give 2.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  }
  return buf;
}

// The extent of the finite values seen so far. The first one replaces the default 0 to 1 instead
// of extending it, so data from 40 to 50 does not pull the axis down to 0.
struct Range {
  double low = 0.0, high = 1.0;
  void include(double v) {
    if (!std::isfinite(v)) return;
    if (empty) {
      low = high = v;
      empty = false;
    } else {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  bool empty = true;
};

// The ticks of an axis over the range, and the range widened to them.
std::vector<double> axisOf(Range& r) {
  if (r.empty) {
    r.low = 0.0;
    r.high = 1.0;
  }
  // Equal values leave no span, and the X and Y mappings divide by it. A lone 50 becomes 45 to 55,
  // then 44.5 to 55.5 with the margin, with ticks at 46, 48, 50, 52 and 54.
  if (r.high - r.low <= std::abs(r.high) * 1e-12) {
    const double pad = r.high == 0.0 ? 1.0 : std::abs(r.high) * 0.1;
    r.low -= pad;
    r.high += pad;
  }
  // A margin of 5 % on either side keeps the points off the frame; the
  // ticks are the round numbers inside.
  const double pad = (r.high - r.low) * 0.05;
  r.low -= pad;
  r.high += pad;
  std::vector<double> ticks;
  for (double t : roundTicks(r.low, r.high, 6))
    if (t >= r.low && t <= r.high) ticks.push_back(t);
  return ticks;
}

}  // namespace

std::vector<double> roundTicks(double low, double high, int count) {
  std::vector<double> ticks;
  // Written as !(high > low) so that a NaN bound also ends here, with no ticks.
  if (!(high > low) || !std::isfinite(low) || !std::isfinite(high) || count < 1) return ticks;
  const double step = roundTickStep(high - low, count);
  // Both ends round outwards, so 0.3 to 9.7 with a count of 6 gives 0, 2, 4, 6, 8, 10; axisOf
  // drops those outside its range. Multiplying a whole k by the step keeps rounding errors from
  // adding up.
  const double first = std::floor(low / step);
  const double last = std::ceil(high / step);
  for (double k = first; k <= last && ticks.size() < 50; k += 1.0) ticks.push_back(k * step);
  return ticks;
}

// The x lists set the loop lengths: y must be at least as long as x for the points and for each
// curve, and bandLow and bandHigh as long as bandX. Only sd may be shorter.
std::string svgOf(const std::vector<PlotPanel>& panels) {
  double height = 0.0;
  for (const PlotPanel& p : panels) height += p.height;
  std::string s;
  openSvg(s, px(kWidth), px(height));
  s += kSvgBackground;
  double top = 0.0;
  for (const PlotPanel& p : panels) {
    Range xr, yr;
    for (double v : p.x) xr.include(v);
    for (const PlotCurve& c : p.curves)
      for (double v : c.x) xr.include(v);
    for (std::size_t i = 0; i < p.y.size(); ++i) {
      // Error bars count towards the y range so that their ends stay inside the frame.
      const double e = i < p.sd.size() && p.sd[i] > 0.0 ? p.sd[i] : 0.0;
      yr.include(p.y[i] - e);
      yr.include(p.y[i] + e);
    }
    for (const PlotCurve& c : p.curves)
      for (double v : c.y) yr.include(v);
    for (double v : p.bandLow) yr.include(v);
    for (double v : p.bandHigh) yr.include(v);
    if (p.zeroLine) yr.include(0.0);
    const std::vector<double> xt = axisOf(xr);
    const std::vector<double> yt = axisOf(yr);
    const double x0 = kLeft, x1 = kWidth - kRight;
    const double y0 = top + p.height - kBottom, y1 = top + kTop;
    const auto X = [&](double v) { return x0 + (v - xr.low) / (xr.high - xr.low) * (x1 - x0); };
    // SVG's y grows downwards, so the low end lands on the bottom edge: in a first panel 320 high,
    // low is at 268 and high at 28.
    const auto Y = [&](double v) { return y0 - (v - yr.low) / (yr.high - yr.low) * (y0 - y1); };
    s += "<g class=\"panel\">\n";
    if (!p.title.empty())
      s += "<text class=\"title\" x=\"" + px((x0 + x1) / 2) + "\" y=\"" + px(top + 18) +
           "\" text-anchor=\"middle\" font-weight=\"bold\">" + svgEscaped(p.title) + "</text>\n";
    // Grid and ticks.
    s += "<g class=\"ticks\" stroke=\"#dddddd\">\n";
    for (double t : xt) {
      appendSvgLine(s, X(t), y0, X(t), y1);
      s += '\n';
    }
    for (double t : yt) {
      appendSvgLine(s, x0, Y(t), x1, Y(t));
      s += '\n';
    }
    s += "</g>\n";
    const double xStep = xt.size() > 1 ? xt[1] - xt[0] : 1.0;
    const double yStep = yt.size() > 1 ? yt[1] - yt[0] : 1.0;
    for (double t : xt)
      s += "<text class=\"x-tick\" x=\"" + px(X(t)) + "\" y=\"" + px(y0 + 16) +
           "\" text-anchor=\"middle\">" + tickText(t, xStep) + "</text>\n";
    for (double t : yt)
      s += "<text class=\"y-tick\" x=\"" + px(x0 - 6) + "\" y=\"" + px(Y(t) + 4) +
           "\" text-anchor=\"end\">" + tickText(t, yStep) + "</text>\n";
    s += "<rect x=\"" + px(x0) + "\" y=\"" + px(y1) + "\" width=\"" + px(x1 - x0) + "\" height=\"" +
         px(y0 - y1) + "\" fill=\"none\" stroke=\"black\"/>\n";
    s += "<text class=\"x-label\" x=\"" + px((x0 + x1) / 2) + "\" y=\"" + px(y0 + 38) +
         "\" text-anchor=\"middle\">" + svgEscaped(p.xLabel) + "</text>\n";
    s += "<text class=\"y-label\" transform=\"translate(" + px(22) + "," + px((y0 + y1) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + svgEscaped(p.yLabel) + "</text>\n";
    // One closed outline: the upper edge in list order, then the lower edge backwards. Testing i--
    // > 0 lets the unsigned index reach 0 without wrapping round.
    if (!p.bandX.empty()) {
      std::string d = "M";
      for (std::size_t i = 0; i < p.bandX.size(); ++i)
        d += " " + px(X(p.bandX[i])) + "," + px(Y(p.bandHigh[i]));
      for (std::size_t i = p.bandX.size(); i-- > 0;)
        d += " " + px(X(p.bandX[i])) + "," + px(Y(p.bandLow[i]));
      s += "<path class=\"band\" d=\"" + d +
           " Z\" fill=\"#4a90d9\" fill-opacity=\"0.2\" "
           "stroke=\"none\"/>\n";
    }
    if (p.zeroLine) {
      appendSvgLine(s, x0, Y(0.0), x1, Y(0.0), " class=\"zero\"",
                    " stroke=\"#888888\" stroke-dasharray=\"4 3\"");
      s += '\n';
    }
    for (const PlotCurve& c : p.curves) {
      std::string pts, dataPts;
      for (std::size_t i = 0; i < c.x.size(); ++i) {
        // A non-finite point is left out of both lists, so they stay in step; the line joins its
        // neighbours directly.
        if (!std::isfinite(c.x[i]) || !std::isfinite(c.y[i])) continue;
        if (!pts.empty()) {
          pts += ' ';
          dataPts += ' ';
        }
        pts += px(X(c.x[i])) + "," + px(Y(c.y[i]));
        dataPts += data(c.x[i]) + "," + data(c.y[i]);
      }
      s += "<polyline class=\"";
      s += c.dashed ? "line-fit" : "curve";
      s += "\" points=\"";
      s += pts;
      s += "\" data-points=\"";
      s += dataPts;
      s += "\" fill=\"none\" stroke=\"";
      // The dashed text closes the stroke attribute itself and leaves stroke-dasharray open for
      // the quote that follows.
      s += c.dashed ? "#555555\" stroke-dasharray=\"6 4" : "#1f5fa8";
      s += "\" stroke-width=\"2\"/>\n";
    }
    for (std::size_t i = 0; i < p.x.size(); ++i) {
      if (i < p.sd.size() && p.sd[i] > 0.0) {
        appendSvgLine(s, X(p.x[i]), Y(p.y[i] - p.sd[i]), X(p.x[i]), Y(p.y[i] + p.sd[i]),
                      " class=\"error-bar\"", " stroke=\"#333333\"");
        s += '\n';
      }
      s += "<circle class=\"point\" cx=\"" + px(X(p.x[i])) + "\" cy=\"" + px(Y(p.y[i])) +
           "\" r=\"3.5\" data-x=\"" + data(p.x[i]) + "\" data-y=\"" + data(p.y[i]) +
           "\" fill=\"#c0392b\"/>\n";
    }
    s += "</g>\n";
    top += p.height;
  }
  s += "</svg>\n";
  return s;
}

void writeSvgFile(const std::string& name, const std::string& svg) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  if (out) out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
  // Closing here flushes the buffer while the result can still be tested; the destructor would
  // hide a failed last write.
  if (out) out.close();
  if (!out)
    failInput("cannot write the picture " + name + ": " + std::strerror(errno ? errno : EIO));
}

}  // namespace titralon::cli
