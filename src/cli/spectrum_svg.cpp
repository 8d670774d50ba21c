// SPDX-License-Identifier: MIT
// Stick spectra as SVG pictures.
#include "cli/spectrum_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace titralon::cli {

namespace {

constexpr double kWidth = 900, kHeight = 480;
constexpr double kLeft = 80, kRight = 30, kTop = 70, kBottom = 60;
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
constexpr int kProfilePoints = 1200;
// A label's room: across (its font's height) and along (its 9 characters).
constexpr double kLabelWidth = 11, kLabelLength = 52;

std::string format(const char* pattern, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

// A step of 1, 2 or 5 times a power of ten that cuts the span into at most
// about eight parts.
double tickStep(double span) {
  const double raw = span / 8;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double f : {1.0, 2.0, 5.0, 10.0})
    if (f * decade >= raw) return f * decade;
  return 10 * decade;
}

void appendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

std::string spectrumSvg(std::string_view title, std::span<const SpectrumPeak> peaks,
                        double resolvingPower) {
  double low = peaks.front().mz, high = peaks.back().mz;
  // Room for the widest profile beside the outer peaks.
  double margin = std::max(0.5, 0.05 * (high - low));
  if (resolvingPower > 0) margin = std::max(margin, 4 * high / resolvingPower);
  low -= margin;
  high += margin;
  const auto x = [&](double mz) { return kLeft + (mz - low) / (high - low) * kPlotWidth; };
  const auto y = [&](double relative) { return kTop + kPlotHeight * (1 - relative / 100); };

  std::string svg;
  svg.reserve(4096 + peaks.size() * 160);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + format("%.0f", kWidth) +
         "\" height=\"" + format("%.0f", kHeight) + "\" viewBox=\"0 0 " + format("%.0f", kWidth) +
         " " + format("%.0f", kHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<title>";
  appendEscaped(svg, title);
  svg += "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text class=\"title\" x=\"" + format("%.1f", kWidth / 2) +
         "\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">";
  appendEscaped(svg, title);
  svg += "</text>\n";

  // Axes, ticks and their numbers.
  svg += "<g class=\"axes\" stroke=\"black\" stroke-width=\"1\">\n";
  svg += "<line x1=\"" + format("%.2f", kLeft) + "\" y1=\"" + format("%.2f", y(0)) + "\" x2=\"" +
         format("%.2f", kLeft + kPlotWidth) + "\" y2=\"" + format("%.2f", y(0)) + "\"/>\n";
  svg += "<line x1=\"" + format("%.2f", kLeft) + "\" y1=\"" + format("%.2f", y(0)) + "\" x2=\"" +
         format("%.2f", kLeft) + "\" y2=\"" + format("%.2f", y(100)) + "\"/>\n";
  svg += "</g>\n<g class=\"ticks\" font-size=\"11\">\n";
  const double step = tickStep(high - low);
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step))));
  const std::string tickFormat = "%." + std::to_string(decimals) + "f";
  for (double t = std::ceil(low / step) * step; t <= high; t += step) {
    svg += "<line x1=\"" + format("%.2f", x(t)) + "\" y1=\"" + format("%.2f", y(0)) + "\" x2=\"" +
           format("%.2f", x(t)) + "\" y2=\"" + format("%.2f", y(0) + 5) + "\" stroke=\"black\"/>";
    svg += "<text x=\"" + format("%.2f", x(t)) + "\" y=\"" + format("%.2f", y(0) + 18) +
           "\" text-anchor=\"middle\">" + format(tickFormat.c_str(), t) + "</text>\n";
  }
  for (int r = 0; r <= 100; r += 20) {
    svg += "<line x1=\"" + format("%.2f", kLeft - 5) + "\" y1=\"" + format("%.2f", y(r)) +
           "\" x2=\"" + format("%.2f", kLeft) + "\" y2=\"" + format("%.2f", y(r)) +
           "\" stroke=\"black\"/>";
    svg += "<text x=\"" + format("%.2f", kLeft - 8) + "\" y=\"" + format("%.2f", y(r) + 4) +
           "\" text-anchor=\"end\">" + std::to_string(r) + "</text>\n";
  }
  svg += "</g>\n";
  svg += "<text class=\"x-label\" x=\"" + format("%.1f", kLeft + kPlotWidth / 2) + "\" y=\"" +
         format("%.1f", kHeight - 14) + "\" text-anchor=\"middle\">m/z</text>\n";
  svg += "<text class=\"y-label\" x=\"18\" y=\"" + format("%.1f", kTop + kPlotHeight / 2) +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 18 " +
         format("%.1f", kTop + kPlotHeight / 2) + ")\">Relative abundance (%)</text>\n";

  if (resolvingPower > 0) {
    std::vector<double> profile(kProfilePoints + 1, 0.0);
    for (const SpectrumPeak& p : peaks) {
      const double sigma = p.mz / resolvingPower / (2 * std::sqrt(2 * std::log(2.0)));
      const double from = p.mz - 6 * sigma, to = p.mz + 6 * sigma;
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
    const double top = *std::max_element(profile.begin(), profile.end());
    svg +=
        "<polyline class=\"profile\" fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1.2\" "
        "points=\"";
    for (int i = 0; i <= kProfilePoints; ++i) {
      if (i > 0) svg += ' ';
      const double at = low + (high - low) * i / kProfilePoints;
      svg += format("%.2f", x(at)) + "," +
             format("%.2f", y(top > 0 ? profile[static_cast<std::size_t>(i)] / top * 100 : 0));
    }
    svg += "\"/>\n";
  }

  svg += "<g class=\"peaks\" stroke=\"#d62728\" stroke-width=\"1.5\">\n";
  for (const SpectrumPeak& p : peaks) {
    svg += "<line class=\"peak\" data-mz=\"" + format("%.6f", p.mz) + "\" data-abundance=\"" +
           format("%.6g", p.relative) + "\" x1=\"" + format("%.2f", x(p.mz)) + "\" y1=\"" +
           format("%.2f", y(0)) + "\" x2=\"" + format("%.2f", x(p.mz)) + "\" y2=\"" +
           format("%.2f", y(p.relative)) + "\"/>\n";
  }
  svg += "</g>\n<g class=\"labels\" font-size=\"10\">\n";
  // Each label reads upwards from the top of its peak; one that would cover
  // a taller peak's label (close peaks of the fine structure) goes above it.
  struct Placed {
    double x, bottom, top;
  };
  std::vector<Placed> placed;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < peaks.size(); ++i)
    if (peaks[i].relative >= 1) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return peaks[a].relative > peaks[b].relative;
  });
  for (const std::size_t i : order) {
    const SpectrumPeak& p = peaks[i];
    const double lx = x(p.mz) + 3;
    double ly = y(p.relative) - 4;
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
    const std::string sx = format("%.2f", lx), sy = format("%.2f", ly);
    svg += "<text class=\"label\" x=\"";
    svg += sx;
    svg += "\" y=\"";
    svg += sy;
    svg += "\" transform=\"rotate(-90 ";
    svg += sx;
    svg += ' ';
    svg += sy;
    svg += ")\">";
    svg += format("%.4f", p.mz);
    svg += "</text>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace titralon::cli
