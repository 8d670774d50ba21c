// SPDX-License-Identifier: MIT
// Stick spectra as SVG pictures.
#include "cli/spectrum_svg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cli/svg_writer.h"

namespace titralon::cli {

namespace {

// Builds a stick spectrum as one SVG string. The m/z range of the peaks fixes two scale functions,
// and every later step places its shapes through them. Axes and ticks come first, then the
// optional profile, the sticks and the labels; SVG paints in document order, so later parts lie
// over earlier ones. The profile is drawn only for a positive resolving power, which also widens
// the margins.
constexpr double kWidth = 900, kHeight = 480;
constexpr double kLeft = 80, kRight = 30, kTop = 70, kBottom = 60;
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
// The number of intervals across the plot; the profile has one sample more, as both ends are
// included.
constexpr int kProfilePoints = 1200;
// A label's room: across (its font's height) and along (its 9 characters).
constexpr double kLabelWidth = 11, kLabelLength = 52;

}  // namespace

std::string spectrumSvg(std::string_view title, std::span<const SpectrumPeak> peaks,
                        double resolvingPower) {
  // The peaks must not be empty and must be sorted by rising m/z, since the first and last are
  // taken as the ends of the range.
  double low = peaks.front().mz, high = peaks.back().mz;
  // Room for the widest profile beside the outer peaks.
  double margin = std::max(0.5, 0.05 * (high - low));
  // The width at half height is m/z over resolving power, so this leaves four widths of the
  // highest peak, about 9.4 sigma, more than the 6 sigma at which a profile is cut off. The
  // minimum of 0.5 above keeps the range from being zero for a single peak.
  if (resolvingPower > 0) margin = std::max(margin, 4 * high / resolvingPower);
  low -= margin;
  high += margin;
  const auto x = [&](double mz) { return kLeft + (mz - low) / (high - low) * kPlotWidth; };
  // SVG's y grows downwards, so 100 % lies at y = 70 and 0 % at y = 420.
  const auto y = [&](double relative) { return kTop + kPlotHeight * (1 - relative / 100); };

  std::string svg;
  svg.reserve(4096 + peaks.size() * 160);
  openSvg(svg, svgFixed(kWidth, 0), svgFixed(kHeight, 0));
  svg += "<title>";
  appendSvgEscaped(svg, title);
  svg += "</title>\n";
  svg += kSvgBackground;
  svg += "<text class=\"title\" x=\"" + svgFixed(kWidth / 2, 1) +
         "\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">";
  appendSvgEscaped(svg, title);
  svg += "</text>\n";

  // Axes, ticks and their numbers.
  svg += "<g class=\"axes\" stroke=\"black\" stroke-width=\"1\">\n";
  appendSvgLine(svg, kLeft, y(0), kLeft + kPlotWidth, y(0));
  svg += '\n';
  appendSvgLine(svg, kLeft, y(0), kLeft, y(100));
  svg += '\n';
  svg += "</g>\n<g class=\"ticks\" font-size=\"11\">\n";
  const double step = roundTickStep(high - low, 8);
  // Just enough decimals to tell the ticks apart: a step of 0.5 has a logarithm of about -0.3,
  // floored to -1, which gives 1 decimal; a step of 20 gives 0.
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step))));
  // Starts at the first multiple of the step inside the range: low = 99.5 with a step of 2 gives
  // 100.
  for (double t = std::ceil(low / step) * step; t <= high; t += step) {
    appendSvgLine(svg, x(t), y(0), x(t), y(0) + 5, {}, " stroke=\"black\"");
    svg += "<text x=\"" + svgFixed(x(t), 2) + "\" y=\"" + svgFixed(y(0) + 18, 2) +
           "\" text-anchor=\"middle\">" + svgFixed(t, decimals) + "</text>\n";
  }
  for (int r = 0; r <= 100; r += 20) {
    appendSvgLine(svg, kLeft - 5, y(r), kLeft, y(r), {}, " stroke=\"black\"");
    svg += "<text x=\"" + svgFixed(kLeft - 8, 2) + "\" y=\"" + svgFixed(y(r) + 4, 2) +
           "\" text-anchor=\"end\">" + std::to_string(r) + "</text>\n";
  }
  svg += "</g>\n";
  svg += "<text class=\"x-label\" x=\"" + svgFixed(kLeft + kPlotWidth / 2, 1) + "\" y=\"" +
         svgFixed(kHeight - 14, 1) + "\" text-anchor=\"middle\">m/z</text>\n";
  svg += "<text class=\"y-label\" x=\"18\" y=\"" + svgFixed(kTop + kPlotHeight / 2, 1) +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 18 " +
         svgFixed(kTop + kPlotHeight / 2, 1) + ")\">Relative abundance (%)</text>\n";

  if (resolvingPower > 0) {
    std::vector<double> profile(kProfilePoints + 1, 0.0);
    for (const SpectrumPeak& p : peaks) {
      // Converts the width at half height to the sigma of a Gaussian by dividing by about 2.355:
      // m/z 500 at a resolving power of 1000 is 0.5 wide, with sigma about 0.212.
      const double sigma = p.mz / resolvingPower / (2 * std::sqrt(2 * std::log(2.0)));
      const double from = p.mz - 6 * sigma, to = p.mz + 6 * sigma;
      // Only samples within 6 sigma are computed, as the curve is negligible beyond. The clamps
      // here and on the last index keep both inside the profile.
      const auto first =
          static_cast<int>(std::max(0.0, std::floor((from - low) / (high - low) * kProfilePoints)));
      const auto last =
          static_cast<int>(std::min(static_cast<double>(kProfilePoints),
                                    std::ceil((to - low) / (high - low) * kProfilePoints)));
      for (int i = first; i <= last; ++i) {
        const double at = low + (high - low) * i / kProfilePoints;
        const double z = (at - p.mz) / sigma;
        profile[static_cast<std::size_t>(i)] += p.relative * std::exp(-0.5 * z * z);
      }
    }
    // Overlapping peaks add up and may pass 100, so the curve is scaled to its own highest sample.
    // That sample can be 0 when peaks are so narrow that the exponential vanishes at the nearest
    // samples; the curve is then a flat line.
    const double top = *std::max_element(profile.begin(), profile.end());
    svg +=
        "<polyline class=\"profile\" fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1.2\" "
        "points=\"";
    for (int i = 0; i <= kProfilePoints; ++i) {
      if (i > 0) svg += ' ';
      const double at = low + (high - low) * i / kProfilePoints;
      svg += svgFixed(x(at), 2) + "," +
             svgFixed(y(top > 0 ? profile[static_cast<std::size_t>(i)] / top * 100 : 0), 2);
    }
    svg += "\"/>\n";
  }

  svg += "<g class=\"peaks\" stroke=\"#d62728\" stroke-width=\"1.5\">\n";
  for (const SpectrumPeak& p : peaks) {
    appendSvgLine(svg, x(p.mz), y(0), x(p.mz), y(p.relative),
                  " class=\"peak\" data-mz=\"" + svgFixed(p.mz, 6) + "\" data-abundance=\"" +
                      svgGeneral(p.relative, 6) + "\"");
    svg += '\n';
  }
  svg += "</g>\n<g class=\"labels\" font-size=\"10\">\n";
  // Each label reads upwards from the top of its peak; one that would cover
  // a taller peak's label (close peaks of the fine structure) goes above it.
  struct Placed {
    // A label's extent in picture coordinates, where top is the smaller number.
    double x, bottom, top;
  };
  std::vector<Placed> placed;
  // Indices are sorted instead of the peaks, which are const. Peaks under 1 % keep their stick but
  // get no label.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < peaks.size(); ++i)
    if (peaks[i].relative >= 1) order.push_back(i);
  // The tallest peaks are placed first and keep their position, while smaller ones give way. Equal
  // heights stay in the order of the peaks.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return peaks[a].relative > peaks[b].relative;
  });
  for (const std::size_t i : order) {
    const SpectrumPeak& p = peaks[i];
    const double lx = x(p.mz) + 3;
    double ly = y(p.relative) - 4;
    // A move can run into a label already passed over, so the scan repeats until a full pass moves
    // nothing. It ends because ly only gets smaller. Example: a 40 % peak's label spans 276 to
    // 224; a 30 % neighbour within 11 units starts at 311, reaches 259, overlaps, and moves to
    // 222.
    for (bool moved = true; moved;) {
      moved = false;
      for (const Placed& q : placed) {
        if (std::fabs(q.x - lx) < kLabelWidth && ly > q.top && ly - kLabelLength < q.bottom) {
          ly = q.top - 2;
          moved = true;
        }
      }
    }
    placed.push_back({lx, ly, ly - kLabelLength});
    // The same strings give the text's position and the centre of its rotation; if they differed,
    // the label would swing away from its peak.
    const std::string sx = svgFixed(lx, 2), sy = svgFixed(ly, 2);
    svg += "<text class=\"label\" x=\"";
    svg += sx;
    svg += "\" y=\"";
    svg += sy;
    svg += "\" transform=\"rotate(-90 ";
    svg += sx;
    svg += ' ';
    svg += sy;
    svg += ")\">";
    svg += svgFixed(p.mz, 4);
    svg += "</text>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace titralon::cli
