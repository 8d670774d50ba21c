// SPDX-License-Identifier: MIT
// Tests of the colour mapping.
#include "terminals/color_mapping.h"

#include <gtest/gtest.h>

namespace titralon::test {
namespace {

TEST(ColorMapping, PaletteToTerminalColours) {
  // Palette order (black, blue, green, cyan, red, magenta, brown, white) to
  // the terminal's order; 8-15 are the bright ones.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int p = 0; p < 16; ++p) EXPECT_EQ(ansiColor(p), expected[p]) << p;
}

TEST(ColorMapping, BlinkBrightAndBackgrounds) {
  const struct {
    int fg, bg;
    ColorSupport support;
    TerminalStyle style;
  } cases[] = {
      {7, 0, ColorSupport::Sixteen, {7, 0, false, false}},
      {28, 0, ColorSupport::Sixteen, {9, 0, false, true}},     // blinking light red
      {3, 9, ColorSupport::Sixteen, {6, 4, false, false}},     // background 9 shows blue
      {14, 12, ColorSupport::Sixteen, {11, 1, false, false}},  // background 12 shows red
      {14, 11, ColorSupport::Eight, {3, 6, true, false}},      // bright by bold
      {28, 0, ColorSupport::Eight, {1, 0, true, true}},
      {9, 1, ColorSupport::None, {-1, -1, false, false}},
      {25, 1, ColorSupport::None, {-1, -1, false, true}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(styleFor(c.fg, c.bg, c.support), c.style) << c.fg << " on " << c.bg;
}

TEST(ColorMapping, ChoosesWhatTheTerminalCanShow) {
  EXPECT_EQ(chooseColorSupport(true, 256, false), ColorSupport::Sixteen);
  EXPECT_EQ(chooseColorSupport(true, 16, false), ColorSupport::Sixteen);
  EXPECT_EQ(chooseColorSupport(true, 8, false), ColorSupport::Eight);
  EXPECT_EQ(chooseColorSupport(true, 2, false), ColorSupport::None);
  EXPECT_EQ(chooseColorSupport(false, 256, false), ColorSupport::None);
  EXPECT_EQ(chooseColorSupport(true, 256, true), ColorSupport::None);
}

}  // namespace
}  // namespace titralon::test
