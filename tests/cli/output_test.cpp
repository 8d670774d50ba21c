// SPDX-License-Identifier: MIT
// The three output forms of command results, and failed inputs among them.
#include "cli/output.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shell/condition.h"

namespace titralon::cli {
namespace {

// What one run leaves behind, copied out of the streams so that it outlives them; status is the
// value finish() returned.
struct Written {
  std::string out, err;
  int status;
};

// Two inputs, the second failing after its input field: an element and its
// mass, a group spread into columns and one kept in a cell.
Written writeTwo(Format format) {
  std::istringstream in;
  std::ostringstream out, err;
  Written w;
  {
    // The inner block ends the life of output before the strings are taken, so they hold
    // everything it wrote.
    Output output(Streams{format, in, out, err}, "demo");
    // The columns name [M+H]+ and not ions, because a group spread into columns gives each member
    // its own; composition is named as a group because it fills one cell.
    output.setColumns({"formula", "mass", "[M+H]+", "composition"});
    output.run("H2O", [](Record& r) {
      r.text("formula", "H2O");
      r.number("mass", ".5");
      r.beginGroup("ions", Spread::Columns);
      r.number("[M+H]+", "19.01784");
      r.endGroup();
      r.beginGroup("composition");
      r.number("H", "11.19");
      r.number("O", "88.81");
      r.endGroup();
    });
    // The failure ends only this input: run() returns as usual, and finish() can still be called
    // to give the status.
    output.run("Xx", [](Record& r) {
      r.text("formula", "Xx");
      failInput("unknown element 'Xx'");
    });
    w.status = output.finish();
  }
  w.out = out.str();
  w.err = err.str();
  return w;
}

// The width is worked out for each input and counts the indent of group members. For H2O the
// longest label is the indented [M+H]+, so values start after ten characters; Xx has only formula,
// so nine are enough.
TEST(Output, PlainAlignsTheLabelsOfEachInputAndSeparatesInputsByABlankLine) {
  const Written w = writeTwo(Format::Plain);
  EXPECT_EQ(w.out,
            "formula:  H2O\n"
            "mass:     .5\n"
            "ions:\n"
            "  [M+H]+: 19.01784\n"
            "composition:\n"
            "  H:      11.19\n"
            "  O:      88.81\n"
            "\n"
            "formula: Xx\n"
            "error:   unknown element 'Xx'\n");
  EXPECT_EQ(w.err, "titralon: demo: Xx: unknown element 'Xx'\n");
  EXPECT_EQ(w.status, 1);
}

// Each row has as many fields as the header. The failed input leaves mass, [M+H]+ and composition
// empty so that its message still falls in the fifth column.
TEST(Output, TsvHasAHeaderTheErrorColumnLastAndGroupsAsColumnsOrOneCell) {
  const Written w = writeTwo(Format::Tsv);
  EXPECT_EQ(w.out,
            "formula\tmass\t[M+H]+\tcomposition\terror\n"
            "H2O\t.5\t19.01784\tH=11.19;O=88.81\t\n"
            "Xx\t\t\t\tunknown element 'Xx'\n");
}

// JSON does not allow a number to start with a point, so .5 becomes 0.5. Spreading into columns
// has no effect here: ions stays a nested object. The error key appears only for the failed input.
TEST(Output, JsonLinesWriteScreenNumbersAsNumbersWithTheirDigits) {
  const Written w = writeTwo(Format::Json);
  EXPECT_EQ(w.out,
            "{\"formula\":\"H2O\",\"mass\":0.5,\"ions\":{\"[M+H]+\":19.01784},"
            "\"composition\":{\"H\":11.19,\"O\":88.81}}\n"
            "{\"formula\":\"Xx\",\"error\":\"unknown element 'Xx'\"}\n");
}

// One text or number field written as JSON.
std::string jsonOf(Kind kind, std::string_view value) {
  std::istringstream in;
  std::ostringstream out, err;
  Output output(Streams{Format::Json, in, out, err}, "demo");
  // No columns are set, since JSON takes its keys from the fields of the record.
  output.run("", [&](Record& r) {
    if (kind == Kind::Number)
      r.number("v", value);
    else
      r.text("v", value);
  });
  output.finish();
  return out.str();
}

// A number is written bare only if it has JSON's form once a missing zero is put before the point;
// leading zeros as in 0012 are not allowed there, so the digits are kept in a string. In text,
// control characters must be escaped.
TEST(Output, JsonValues) {
  struct Case {
    Kind kind;
    std::string_view value;
    std::string_view json;
  } cases[] = {
      {Kind::Number, "-.5", "{\"v\":-0.5}\n"},
      {Kind::Number, "1.234568E+07", "{\"v\":1.234568E+07}\n"},
      {Kind::Number, "-4.464286E-04", "{\"v\":-4.464286E-04}\n"},
      {Kind::Number, "INF", "{\"v\":\"INF\"}\n"},  // no JSON number: a string
      {Kind::Number, "0012", "{\"v\":\"0012\"}\n"},
      {Kind::Text, "say \"hi\"\\\t\x01", "{\"v\":\"say \\\"hi\\\"\\\\\\t\\u0001\"}\n"},
      // UTF-8 kept; a byte that is not UTF-8 is its code page 437 character.
      {Kind::Text, "\xc3\xa9t\x82", "{\"v\":\"\xc3\xa9t\xc3\xa9\"}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(jsonOf(c.kind, c.value), c.json);
  }
}

// An unescaped tab would start a new column and a line end a new row. Backslashes are doubled so
// that one from the text can be told from one that starts an escape.
TEST(Output, TsvEscapesTabsLineEndsAndBackslashes) {
  std::istringstream in;
  std::ostringstream out, err;
  Output output(Streams{Format::Tsv, in, out, err}, "demo");
  output.setColumns({"v"});
  output.run("", [](Record& r) { r.text("v", "a\tb\\c\r\n"); });
  EXPECT_EQ(output.finish(), 0);
  EXPECT_EQ(out.str(), "v\terror\na\\tb\\\\c\\r\\n\t\n");
}

// A condition raised in the middle of a calculation ends up where failInput's message does, in the
// error column and on standard error, with status 1. The 0 written before it stays in its column.
TEST(Output, AConditionOfTheCalculationIsTheInputsError) {
  std::istringstream in;
  std::ostringstream out, err;
  Output output(Streams{Format::Tsv, in, out, err}, "demo");
  output.setColumns({"v"});
  output.run("0", [](Record& r) {
    r.number("v", "0");
    raiseCondition(Condition::DivisionByZero);
  });
  EXPECT_EQ(output.finish(), 1);
  EXPECT_EQ(out.str(), "v\terror\n0\tdivision by zero\n");
  EXPECT_EQ(err.str(), "titralon: demo: 0: division by zero\n");
}

// The header does not depend on a first input: it is there once finish() has returned, and having
// no input is no failure.
TEST(Output, TsvWithoutAnyInputIsItsHeader) {
  std::istringstream in;
  std::ostringstream out, err;
  Output output(Streams{Format::Tsv, in, out, err}, "demo");
  output.setColumns({"a", "b"});
  EXPECT_EQ(output.finish(), 0);
  EXPECT_EQ(out.str(), "a\tb\terror\n");
}

}  // namespace
}  // namespace titralon::cli

namespace titralon::cli {
namespace {

// A text with controls that would retitle and clear a terminal, a bell, a
// tab and a C1 control (CSI as U+009B).
const std::string kHostile =
    "evil\x1b]0;owned\x07 \x1b[2J\ttab \xc2\x9b"
    "end";

struct Shown {
  Format format;
  bool terminal;
  std::string out;  // the record's one text, as written
};

// Each output form writes the hostile text as a field and as an error line.
TEST(Output, ControlCharactersNeverReachATerminal) {
  const std::string pictures =
      "evil\xe2\x90\x9b]0;owned\xe2\x90\x87 \xe2\x90\x9b[2J\xe2\x90\x89tab \xef\xbf\xbd"
      "end";
  const Shown cases[] = {
      {Format::Plain, false, "text: " + pictures + "\n"},
      {Format::Plain, true, "text: " + pictures + "\n"},
      {Format::Tsv, false, "text\terror\nevil\\x1b]0;owned\\x07 \\x1b[2J\\ttab \\x9bend\t\n"},
      {Format::Json, false,
       R"({"text":"evil\u001b]0;owned\u0007 \u001b[2J\ttab )"
       "\xc2\x9b"
       R"(end"})"
       "\n"},
      {Format::Json, true, "{\"text\":\"" + pictures + "\"}\n"},
      {Format::Csv, false, "text\r\n" + kHostile + "\r\n"},
      {Format::Csv, true, "text\r\n" + pictures + "\r\n"},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format) * 2 + (c.terminal ? 1 : 0));
    std::istringstream in;
    std::ostringstream out, err;
    {
      Output output(Streams{c.format, in, out, err, c.terminal}, "demo");
      output.setColumns({"text"});
      output.run("x", [](Record& r) { r.text("text", kHostile); });
      output.run(kHostile, [](Record&) { failInput("unknown unit '" + kHostile + "'"); });
      output.finish();
    }
    const std::string written = out.str();
    EXPECT_EQ(written.substr(0, c.out.size()), c.out);
    // The error line on standard error always shows the pictures.
    EXPECT_EQ(err.str(), "titralon: demo: " + pictures + ": unknown unit '" + pictures + "'\n");
  }
}

}  // namespace
}  // namespace titralon::cli
