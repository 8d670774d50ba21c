// SPDX-License-Identifier: MIT
#pragma once

// What the command line's SVG pictures share: the document's opening, text
// made safe for XML, numbers as attribute values, lines, and the step of
// round ticks.

#include <string>
#include <string_view>

namespace titralon::cli {

// The XML declaration and the opening svg element of a picture of the given
// width and height (as written in the attributes), sans-serif at 12.
void openSvg(std::string& out, std::string_view width, std::string_view height);

// A white background over the whole picture, as its own line.
inline constexpr std::string_view kSvgBackground =
    "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

// The text with &, <, > and " as entities; control characters other than
// the tab, which XML does not allow, are left out.
void appendSvgEscaped(std::string& out, std::string_view text);
std::string svgEscaped(std::string_view text);

// A number with this many decimals ("%.*f"), or this many significant
// digits ("%.*g").
std::string svgFixed(double value, int decimals);
std::string svgGeneral(double value, int digits);

// <line{before} x1=".." y1=".." x2=".." y2=".."{after}/>, the coordinates to
// 2 decimals; before and after hold attributes, each with its blank first.
void appendSvgLine(std::string& out, double x1, double y1, double x2, double y2,
                   std::string_view before = {}, std::string_view after = {});

// The step of round ticks, 1, 2 or 5 times a power of ten, that cuts a span
// into at most about `parts` parts.
double roundTickStep(double span, int parts);

}  // namespace titralon::cli
