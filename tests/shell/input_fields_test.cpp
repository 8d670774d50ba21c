// SPDX-License-Identifier: MIT
// Tests of splitting typed lines into fields and reading numbers.
#include "shell/input_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace titralon::test {
namespace {

using S = std::string;

// Field kinds written as letters: N a number, T a text.
std::vector<FieldKind> kindsOf(std::string_view letters) {
  // A letter other than N gives a text field, so "NTT" is a number followed by two texts.
  std::vector<FieldKind> kinds;
  for (char c : letters) kinds.push_back(c == 'N' ? FieldKind::Number : FieldKind::Text);
  return kinds;
}

// Turns the values into one line of text, so that a mismatch prints readably. Numbers compare at
// the six decimals of std::to_string, so 0.0015 becomes 0.001500. Texts get quotes, which keeps a
// text 5 distinct from the number 5.
std::string show(const std::vector<FieldValue>& values) {
  std::string out;
  for (const auto& v : values) {
    // Even an empty text adds its two quotes, so out is empty only before the first value and the
    // separator falls between values.
    if (!out.empty()) out += " | ";
    if (const float* f = std::get_if<float>(&v))
      out += std::to_string(*f);
    else
      out += "\"" + std::get<std::string>(v) + "\"";
  }
  return out;
}

// One typed line, the fields it is read against in the letters of kindsOf, and the expected
// outcome.
struct LineCase {
  const char* line;
  const char* kinds;
  ParseStatus status;
  std::vector<FieldValue> values;  // only for Ok
};

// An empty line fills every field with 0 or an empty text, but a line with something on it must
// have as many fields as there are kinds: "5" against NTT is Redo, while ",," is Ok. Blanks and
// tabs inside a number are dropped, so " - 1\t2 " is -12. A number too large for a float gives
// Overflow, but one too small becomes 0.
TEST(PromptedInputParsing, LinesAgainstFieldLists) {
  const auto Ok = ParseStatus::Ok, Redo = ParseStatus::Redo, Overflow = ParseStatus::Overflow;
  const LineCase cases[] = {
      // One number and two texts.
      {"5 , light yr , km", "NTT", Ok, {5.0f, S("light yr"), S("km")}},
      {"", "NTT", Ok, {0.0f, S(), S()}},
      {",,", "NTT", Ok, {0.0f, S(), S()}},
      {"5", "NTT", Redo, {}},
      {"5,a,b,c", "NTT", Redo, {}},
      // One number.
      {"5,a", "N", Redo, {}},
      {"abc", "N", Redo, {}},
      {"", "N", Ok, {0.0f}},
      {"   ", "N", Ok, {0.0f}},
      {"-2.5", "N", Ok, {-2.5f}},
      {"+.5", "N", Ok, {0.5f}},
      {"1 000", "N", Ok, {1000.0f}},
      {" - 1\t2 ", "N", Ok, {-12.0f}},
      {"&HFF", "N", Ok, {255.0f}},
      {"&hff", "N", Ok, {255.0f}},
      {"&O17", "N", Ok, {15.0f}},
      {"&O18", "N", Redo, {}},
      {"&H", "N", Redo, {}},
      {"1D3", "N", Ok, {1000.0f}},
      {"1.5e-3", "N", Ok, {0.0015f}},
      {"2E+2", "N", Ok, {200.0f}},
      {"1E", "N", Redo, {}},
      {"12!", "N", Ok, {12.0f}},
      {"12#", "N", Ok, {12.0f}},
      {"12%", "N", Ok, {12.0f}},
      {"12!!", "N", Redo, {}},
      {"1.2.3", "N", Redo, {}},
      {".", "N", Redo, {}},
      {"\"5\"", "N", Redo, {}},
      {"1e39", "N", Overflow, {}},
      {"-1E39", "N", Overflow, {}},
      {"340282356779733661637539395458142568448", "N", Overflow, {}},
      {"1e38", "N", Ok, {1e38f}},
      {"1e-50", "N", Ok, {0.0f}},
      {"0.0000000000000000000000000000000000000000000000000001", "N", Ok, {0.0f}},
      // Two numbers.
      {"1,2", "NN", Ok, {1.0f, 2.0f}},
      {"1,2,3", "NN", Redo, {}},
      {"1", "NN", Redo, {}},
      {",7", "NN", Ok, {0.0f, 7.0f}},
      {"1e39,x", "NN", Redo, {}},  // a bad field outweighs an overflow
      {"1e39,2", "NN", Overflow, {}},
      // Texts.
      {"  \tlead and trail   ", "T", Ok, {S("lead and trail")}},
      {"\"a, b\",c", "TT", Ok, {S("a, b"), S("c")}},
      {"  \" quoted blanks \"", "T", Ok, {S(" quoted blanks ")}},
      {"\"open to the end, of the line", "T", Ok, {S("open to the end, of the line")}},
      {"\"ab\"c", "T", Redo, {}},
      {"\"ab\"c,d", "TT", Redo, {}},
      {"\"\",x", "TT", Ok, {S(), S("x")}},
      {"it's \"fine\"", "T", Ok, {S("it's \"fine\"")}},
      {"°C,α", "TT", Ok, {S("°C"), S("α")}},
      {"a,b", "T", Redo, {}},
      {"x,5", "TN", Ok, {S("x"), 5.0f}},
  };
  for (const auto& c : cases) {
    const auto kinds = kindsOf(c.kinds);
    const ParsedLine parsed = parseFields(c.line, kinds);
    // Names the row in a failure message, since the whole table shares these checks.
    SCOPED_TRACE(std::string("line \"") + c.line + "\" as " + c.kinds);
    EXPECT_EQ(parsed.status, c.status);
    // Redo and Overflow must hand back no values, even where one field could be read, such as the
    // 2 in "1e39,2".
    if (c.status == ParseStatus::Ok)
      EXPECT_EQ(show(parsed.values), show(c.values));
    else
      EXPECT_TRUE(parsed.values.empty());
  }
}

}  // namespace
}  // namespace titralon::test
