// SPDX-License-Identifier: MIT
// The small SVG writing layer of the command line's pictures.
#include "cli/svg_writer.h"

#include <cmath>
#include <cstdio>

namespace titralon::cli {

// Builds SVG text by appending to the caller's string, so a picture grows in one buffer from
// openSvg onwards; the closing svg tag is left to the caller. Text content goes through the
// escaping functions, while widths, heights and extra line attributes are appended as given and
// must already be valid.
void openSvg(std::string& out, std::string_view width, std::string_view height) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  out += width;
  out += "\" height=\"";
  out += height;
  out += "\" viewBox=\"0 0 ";
  out += width;
  out += ' ';
  out += height;
  out += "\" font-family=\"sans-serif\" font-size=\"12\">\n";
}

void appendSvgEscaped(std::string& out, std::string_view text) {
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
        // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is
        // signed, and be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
}

std::string svgEscaped(std::string_view text) {
  std::string out;
  appendSvgEscaped(out, text);
  return out;
}

std::string svgFixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string svgGeneral(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  return buffer;
}

void appendSvgLine(std::string& out, double x1, double y1, double x2, double y2,
                   std::string_view before, std::string_view after) {
  out += "<line";
  out += before;
  out += " x1=\"" + svgFixed(x1, 2) + "\" y1=\"" + svgFixed(y1, 2) + "\" x2=\"" + svgFixed(x2, 2) +
         "\" y2=\"" + svgFixed(y2, 2) + "\"";
  out += after;
  out += "/>";
}

// Needs a span above 0 for the logarithm. A span of 11 in 6 parts gives raw 1.83 and power 1, so
// the step is 2; a span of 50 gives raw 8.33, above 5, so it is 10.
double roundTickStep(double span, int parts) {
  const double raw = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double f : {1.0, 2.0, 5.0})
    if (f * power >= raw) return f * power;
  return 10 * power;
}

}  // namespace titralon::cli
