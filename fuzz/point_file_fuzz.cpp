// SPDX-License-Identifier: MIT
// The data-point file reader on any bytes, for every use of the point set.
// The numbers are read one after the other, whatever separates them: the
// count, the use's header values, then two values per point while i <= count.
// A file that ends early is input past the end, a count above 25 is refused
// before any point is read, and a token that is not a number (or longer than
// any number typed) is reported.
// A loaded set, saved and loaded again, saves to the very same bytes.

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "points/point_file.h"
#include "points/point_set.h"
#include "shell/condition.h"
#include "shell/input_fields.h"
#include "shell/text_file.h"

namespace p = titralon::points;

namespace {

std::string readAll(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const char* name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The file's tokens: runs of bytes between blanks, tabs, commas and line ends.
std::vector<std::string> tokensOf(std::string_view bytes) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : bytes) {
    if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') {
      if (!token.empty()) tokens.push_back(std::move(token));
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  return tokens;
}

// What loading should give: the outcome, or the condition raised.
struct Expected {
  std::optional<p::LoadOutcome> outcome;
  std::optional<titralon::Condition> condition;
  std::vector<float> values;  // count, header values, then x1, y1, x2, y2, ...
};

Expected expectedLoad(const std::vector<std::string>& tokens, bool header) {
  Expected e;
  std::size_t next = 0;
  // Reads the next value into e.values; false when the read fails.
  const auto read = [&]() -> bool {
    if (next == tokens.size()) {
      e.condition = titralon::Condition::InputPastEnd;
      return false;
    }
    // A token longer than any typed number is refused before it is parsed.
    if (tokens[next].size() > titralon::kMaxTokenLength) {
      e.outcome = p::LoadOutcome::NotANumber;
      return false;
    }
    const titralon::ParsedNumber n = titralon::parseNumberField(tokens[next++]);
    if (n.status == titralon::ParseStatus::Overflow) {
      e.condition = titralon::Condition::Overflow;
      return false;
    }
    if (n.status != titralon::ParseStatus::Ok) {
      e.outcome = p::LoadOutcome::NotANumber;
      return false;
    }
    e.values.push_back(n.value);
    return true;
  };
  if (!read()) return e;
  if (header && !(read() && read())) return e;
  const float count = e.values[0];
  if (count > 25) {
    e.outcome = p::LoadOutcome::TooManyPoints;
    return e;
  }
  const int points = count >= 1 ? static_cast<int>(std::floor(count)) : 0;
  for (int i = 1; i <= points; ++i)
    if (!(read() && read())) return e;
  e.outcome = p::LoadOutcome::Loaded;
  return e;
}

std::string outcomeName(std::optional<p::LoadOutcome> o, std::optional<titralon::Condition> c) {
  if (c) return "condition " + std::to_string(static_cast<int>(*c));
  if (!o) return "nothing";
  return "outcome " + std::to_string(static_cast<int>(*o));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  titralon::fuzz::enterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  titralon::fuzz::Bytes in(data, size);
  const auto use = static_cast<p::PointSetUse>(in.take() % 6);
  const p::PointSetVariant& variant = p::variantOf(use);
  const std::string_view bytes = in.rest();
  writeAll("points.dat", bytes);

  const bool header = variant.header != p::HeaderKind::None;
  const Expected expected = expectedLoad(tokensOf(bytes), header);
  p::PointSet points;
  std::optional<p::LoadOutcome> outcome;
  std::optional<titralon::Condition> condition;
  try {
    outcome = p::loadPointFile("points.dat", points, variant);
  } catch (const titralon::ConditionError& e) {
    condition = e.condition;
  }
  FUZZ_CHECK(outcome == expected.outcome && condition == expected.condition,
             "load gave " + outcomeName(outcome, condition) + ", expected " +
                 outcomeName(expected.outcome, expected.condition));
  if (outcome != p::LoadOutcome::Loaded) return 0;

  // The values landed in the use's columns, slot i for point i.
  std::vector<float> loaded{points.count};
  if (header) loaded.insert(loaded.end(), points.header.begin(), points.header.end());
  for (int i = 1; i <= p::pointsVisited(points.count); ++i) {
    loaded.push_back((points.*variant.first.field)[i]);
    loaded.push_back((points.*variant.second.field)[i]);
  }
  FUZZ_CHECK(loaded == expected.values, "the values read are not the file's numbers in order");

  // Saved, loaded and saved again: the same file.
  p::savePointFile("saved.dat", points, variant);
  const std::string first = readAll("saved.dat");
  p::PointSet again;
  FUZZ_CHECK(p::loadPointFile("saved.dat", again, variant) == p::LoadOutcome::Loaded,
             "a saved file does not load");
  p::savePointFile("saved.dat", again, variant);
  FUZZ_CHECK(readAll("saved.dat") == first, "saving the reloaded points changed the file");
  return 0;
}
