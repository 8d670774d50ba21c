// SPDX-License-Identifier: MIT
// Mapping the palette's colours to what the terminal can show.
#include "terminals/color_mapping.h"

namespace titralon {

ColorSupport chooseColorSupport(bool hasColors, int colors, bool noColorRequested) {
  if (noColorRequested || !hasColors || colors < 8) return ColorSupport::None;
  return colors >= 16 ? ColorSupport::Sixteen : ColorSupport::Eight;
}

int ansiColor(int palette) {
  // black, blue, green, cyan, red, magenta, brown, white in ANSI order.
  static constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[palette & 7] + (palette & 8);
}

TerminalStyle styleFor(int fg, int bg, ColorSupport support) {
  TerminalStyle s;
  s.blink = fg >= 16;
  const int colour = fg & 15;
  switch (support) {
    case ColorSupport::None:
      break;
    case ColorSupport::Eight:
      s.fg = ansiColor(colour & 7);
      s.bold = colour >= 8;
      s.bg = ansiColor(bg & 7);
      break;
    case ColorSupport::Sixteen:
      s.fg = ansiColor(colour);
      s.bg = ansiColor(bg & 7);
      break;
  }
  return s;
}

}  // namespace titralon
