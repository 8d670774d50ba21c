// SPDX-License-Identifier: MIT
// titralon fit [FILE|-]: the least-squares line of the points of a
// data-point file or of lines of two numbers.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cli/commands.h"
#include "cli/text_split.h"
#include "points/line_fit.h"
#include "points/line_statistics.h"
#include "points/point_file.h"
#include "shell/input_fields.h"
#include "shell/text_file.h"

namespace titralon::cli {

namespace {

constexpr const char* kUsage =
    "Usage: titralon [--json|--tsv] fit [FILE|-]\n"
    "\n"
    "The least-squares line y = m*x + b of up to 25 points, read from FILE or,\n"
    "without one or with -, from standard input: a data-point file as the rate\n"
    "constants, enzyme kinetics and least-squares line calculators save it (the\n"
    "count, and for second order or an inhibitor two header values, then the\n"
    "points), or lines of two numbers separated by blanks, commas or tabs, the\n"
    "first line perhaps a header of text.\n"
    "\n"
    "Fields: file; n, slope, intercept, sigma (the standard deviation of the\n"
    "slope) as the least-squares line calculator prints them; r2, slope_se,\n"
    "intercept_se (standard errors with n - 2 degrees of freedom), computed in\n"
    "double to 7 significant digits and empty where they are not defined.\n";

// The tokens of a line: numbers separated by blanks, commas or tabs.
std::vector<std::string_view> tokensOf(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ',')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ',') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

std::optional<float> numberOf(std::string_view token) {
  const ParsedNumber p = parseNumberField(token);
  if (p.status != ParseStatus::Ok) return std::nullopt;
  return p.value;
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Lines of two numbers, after an optional first line of text.
points::PointSet readPairs(const std::vector<std::string_view>& lines, std::size_t first) {
  points::PointSet set;
  int n = 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::vector<std::string_view> tokens = tokensOf(lines[i]);
    if (tokens.empty()) continue;
    const std::optional<float> x = tokens.size() == 2 ? numberOf(tokens[0]) : std::nullopt;
    const std::optional<float> y = tokens.size() == 2 ? numberOf(tokens[1]) : std::nullopt;
    if (!x || !y) failInput("line " + std::to_string(i + 1) + ": not two numbers");
    if (n == points::kMaxPoints)
      failInput("more than " + std::to_string(points::kMaxPoints) + " points");
    ++n;
    set.x[n] = *x;
    set.y[n] = *y;
  }
  set.count = static_cast<float>(n);
  return set;
}

// A data-point file, read by the calculators' own reader; the second column
// is the fit's y whichever use saved the file.
points::PointSet readPointFile(const std::string& name, bool headerValues) {
  const points::PointSetVariant& variant = points::variantOf(
      headerValues ? points::PointSetUse::FractionTimeWithAoBo : points::PointSetUse::XYPairs);
  points::PointSet set;
  switch (points::loadPointFile(name, set, variant)) {
    case points::LoadOutcome::Loaded:
      break;
    case points::LoadOutcome::Missing:
      failInput("no such file");
    case points::LoadOutcome::TooManyPoints:
      failInput("more than " + std::to_string(points::kMaxPoints) + " points");
    case points::LoadOutcome::NotANumber:
      failInput("a value in the file is not a number");
  }
  set.y = set.*variant.second.field;
  return set;
}

// A data-point file that came on standard input: the reader reads files, so
// it goes through a temporary one.
points::PointSet readPointText(std::string_view text, bool headerValues) {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && *dir ? dir : "/tmp") + "/titralon-points-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) failInput(std::string("cannot make a temporary file: ") + std::strerror(errno));
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  struct Remove {
    const std::string& name;
    ~Remove() { std::remove(name.c_str()); }
  } remove{name};
  if (!written) failInput("cannot write a temporary file");
  return readPointFile(name, headerValues);
}

// The points of the text: a data-point file when its first line holds the
// count alone or the count and two header values, else lines of two numbers.
points::PointSet readPoints(std::string_view text, const std::string* fileName) {
  const std::vector<std::string_view> lines = linesOf(text);
  std::size_t first = 0;
  while (first < lines.size() && tokensOf(lines[first]).empty()) ++first;
  if (first == lines.size()) failInput("no points");
  const std::vector<std::string_view> tokens = tokensOf(lines[first]);
  bool allNumbers = true;
  for (std::string_view t : tokens) allNumbers = allNumbers && numberOf(t).has_value();
  if (!allNumbers) return readPairs(lines, first + 1);  // a header line
  if (tokens.size() == 1 || tokens.size() == 3) {
    const bool headerValues = tokens.size() == 3;
    return fileName ? readPointFile(*fileName, headerValues) : readPointText(text, headerValues);
  }
  return readPairs(lines, first);
}

// A double to 7 significant digits; none is an empty number.
std::string significant7(const std::optional<double>& value) {
  if (!value) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", *value);
  return buf;
}

void fitText(std::string_view text, const std::string* fileName, Record& r) {
  const points::PointSet set = readPoints(text, fileName);
  const points::FitResult result = points::leastSquaresFit(set);
  if (!result.line)
    failInput(result.noLine == points::NoLine::AllXEqual
                  ? "all x values are equal: no line can be drawn"
                  : "fewer than two points: no line can be drawn");
  const points::LineFit& fit = *result.line;
  const points::LineStatistics stats = points::lineStatistics(set);
  r.number("n", screenNumber(set.count));
  r.number("slope", screenNumber(fit.m));
  r.number("intercept", screenNumber(fit.b));
  r.number("sigma", screenNumber(fit.sigma));
  r.number("r2", significant7(stats.r2));
  r.number("slope_se", significant7(stats.slopeError));
  r.number("intercept_se", significant7(stats.interceptError));
}

}  // namespace

Run declareFit(CLI::App& command) {
  auto file = std::make_shared<std::string>("-");
  command.add_option("FILE", *file);
  command.footer(kUsage);
  return [file](const Streams& streams) {
    Output output(streams, "fit");
    output.setColumns(
        {"file", "n", "slope", "intercept", "sigma", "r2", "slope_se", "intercept_se"});
    output.run(*file, [&](Record& r) {
      r.text("file", *file);
      if (*file == "-") {
        // At most what the program reads of any file.
        std::string text;
        char piece[1 << 16];
        while (streams.in.read(piece, sizeof piece) || streams.in.gcount() > 0) {
          text.append(piece, static_cast<std::size_t>(streams.in.gcount()));
          if (text.size() > kMaxFileBytes)
            failInput("more than " + std::to_string(kMaxFileBytes >> 20) + " MB on standard input");
        }
        fitText(text, nullptr, r);
        return;
      }
      // Read as the program reads every file: a regular file, not too large.
      const std::optional<std::string> text = readWholeFile(*file);
      if (!text) failInput("cannot read the file: " + std::string(std::strerror(ENOENT)));
      fitText(*text, file.get(), r);
    });
    return output.finish();
  };
}

}  // namespace titralon::cli
