// SPDX-License-Identifier: MIT
#pragma once

// The tables of reference values the fit tests read: tab-separated rows in
// tests/cli/data/, lines starting with '#' passed over.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace titralon::test {

// The text cut at every `by`; a separator at the end leaves an empty last part.
inline std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  if (!text.empty() && text.back() == by) parts.emplace_back();
  return parts;
}

// The rows of the table `name` in the fit tests' data folder.
inline std::vector<std::vector<std::string>> tableOf(const std::string& name) {
  std::ifstream in(std::string(TITRALON_FIT_DATA) + "/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') rows.push_back(split(line, '\t'));
  return rows;
}

}  // namespace titralon::test
