// SPDX-License-Identifier: MIT
#pragma once

// Mapping the palette's colours to what the terminal can show.

namespace titralon {

// What the terminal can show: no colours (or NO_COLOR set), 8 colours, 16 colours.
enum class ColorSupport { None, Eight, Sixteen };

ColorSupport chooseColorSupport(bool hasColors, int colors, bool noColorRequested);

// How one cell's palette colours are shown: terminal colour numbers in the
// ANSI order (0 black, 1 red, 4 blue, ...; 8-15 bright), or -1 for the
// terminal's default; bright foregrounds on 8-colour terminals come through bold.
struct TerminalStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// Palette colour (0 black, 1 blue, 4 red, 6 brown, ... 15 bright white) to
// the terminal's colour number: 1 blue is ANSI 4, 4 red is ANSI 1.
int ansiColor(int palette);

// Foreground 0-31 (16-31 blink), background 0-15 (8-15 show as value - 8).
TerminalStyle styleFor(int fg, int bg, ColorSupport support);

}  // namespace titralon
