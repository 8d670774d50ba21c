// SPDX-License-Identifier: MIT
// Comma-separated values read and written as RFC 4180 has them.
#include "cli/csv.h"

#include <gtest/gtest.h>

namespace titralon::cli {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(Csv, ReadsRecordsFieldsAndQuotes) {
  struct Case {
    std::string_view text;
    Rows rows;
  } cases[] = {
      {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},  // LF alone, no line end at the end
      {"a\n\n\nb\n", {{"a"}, {"b"}}},          // empty lines hold no record
      {"a,,\n", {{"a", "", ""}}},
      {"\"\"\n", {{""}}},  // one empty quoted field is a record
      {"\"x, \"\"y\"\"\r\nz\",w\n", {{"x, \"y\"\r\nz", "w"}}},
      {"\xEF\xBB\xBFname\n", {{"name"}}},  // the byte order mark is skipped
      {" a , b \n", {{" a ", " b "}}},     // blanks belong to the field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseCsv(c.text).rows, c.rows);
  }
}

TEST(Csv, AFieldWrittenReadsBackAsItWas) {
  for (std::string_view field :
       {"plain", "", "with, comma", "say \"hi\"", "two\r\nlines", "\"", "caf\xc3\xa9"}) {
    SCOPED_TRACE(field);
    std::string line;
    appendCsvField(line, field);
    line += ",end\r\n";
    EXPECT_EQ(parseCsv(line).rows, (Rows{{std::string(field), "end"}}));
  }
}

}  // namespace
}  // namespace titralon::cli
