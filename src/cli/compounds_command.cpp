// SPDX-License-Identifier: MIT
// titralon compounds export|import|search: the compounds file's chain
// 1.cpd, 2.cpd, ... of a folder, read and added to with the storage rules
// of the compounds screens.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/csv.h"
#include "compounds/compounds_file.h"
#include "shell/line_editor.h"
#include "shell/text_file.h"
#include "shell/utf8.h"

namespace titralon::cli {

namespace {

using compounds::CompoundRecord;
using compounds::CompoundsFile;
using compounds::kFieldCount;

// The fifteen fields' names, in field order.
constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "name",       "nickname", "formula", "mw",    "source", "notebook",      "location",   "mp",
    "bp_density", "uv_vis",   "h_nmr",   "c_nmr", "ms",     "supplementary", "literature",
};

// The most characters a field holds: one typed line.
constexpr std::size_t kFieldLength = kMaxLineCharacters;

std::vector<std::string> compoundColumns() {
  std::vector<std::string> columns{"file", "number"};
  columns.insert(columns.end(), kFieldNames.begin(), kFieldNames.end());
  return columns;
}

void addCompound(Record& r, const CompoundsFile& file, int number) {
  r.text("file", file.name);
  r.number("number", std::to_string(number));
  const CompoundRecord& c = file.record(number);
  for (int n = 1; n <= kFieldCount; ++n)
    r.text(kFieldNames[static_cast<std::size_t>(n - 1)], c.field(n));
}

// The folder of the chain made the working directory while this lives, so
// the files are named as the screens name them.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) {
    if (folder.empty() || folder == ".") return;
    previous_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous_ < 0 || ::chdir(folder.c_str()) != 0)
      failInput("cannot enter the folder: " + std::string(std::strerror(errno)));
  }
  ~InFolder() {
    if (previous_ < 0) return;
    [[maybe_unused]] const int ignored = ::fchdir(previous_);
    ::close(previous_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  int previous_ = -1;
};

// Calls each(file, number) for every compound of the chain, file after
// file; a chain without 1.cpd has none.
template <class Each>
void forEachCompound(CompoundsFile& file, Each&& each) {
  file.name = "1.cpd";
  if (file.loadFile() == compounds::LoadResult::Missing) return;
  for (;;) {
    for (int n = 1; n <= file.count; ++n) each(file, n);
    if (!file.full() || file.nextFile() == compounds::LoadResult::Missing) return;
  }
}

// The message of the input error or condition that f ends in; empty when f
// ends well.
template <class F>
std::string failureOf(F&& f) {
  try {
    f();
  } catch (const InputError& e) {
    return e.message;
  } catch (const ConditionError& e) {
    return conditionMessage(e);
  }
  return {};
}

// Writes every compound of the chain for which keep(record) holds; a file of
// the chain that cannot be read ends the walk with its error.
template <class Keep>
int writeChain(const Streams& streams, std::string_view command, const std::string& folder,
               Keep&& keep) {
  Output output(streams, std::string(command));
  output.setColumns(compoundColumns());
  auto file = std::make_unique<CompoundsFile>();
  try {
    InFolder in(folder);
    forEachCompound(*file, [&](const CompoundsFile& f, int n) {
      if (keep(f.record(n))) output.run({}, [&](Record& r) { addCompound(r, f, n); });
    });
  } catch (const InputError& e) {
    output.run(folder, [&](Record& r) {
      r.text("folder", folder);
      failInput(e.message);
    });
  } catch (const ConditionError& e) {
    output.run(folder, [&](Record& r) {
      r.text("file", file->name);
      failInput(conditionMessage(e));
    });
  }
  return output.finish();
}

// The compounds of the rows of a CSV table; throws CsvError naming the row
// of a table that does not make compounds.
std::vector<CompoundRecord> compoundsOf(const CsvTable& table) {
  if (table.rows.empty()) throw CsvError{"no header line"};
  const std::vector<std::string>& header = table.rows[0];
  // For each column of the table, the field it fills (1-15), or 0.
  std::vector<int> fieldOf(header.size(), 0);
  bool any = false;
  for (std::size_t c = 0; c < header.size(); ++c) {
    for (int n = 1; n <= kFieldCount; ++n) {
      if (header[c] != kFieldNames[static_cast<std::size_t>(n - 1)]) continue;
      for (std::size_t before = 0; before < c; ++before)
        if (fieldOf[before] == n) throw CsvError{"row 1: the column '" + header[c] + "' twice"};
      fieldOf[c] = n;
      any = true;
    }
  }
  if (!any) throw CsvError{"row 1: none of the columns name, nickname, formula, ... literature"};
  std::vector<CompoundRecord> records;
  records.reserve(table.rows.size() - 1);
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const std::vector<std::string>& row = table.rows[r];
    const std::string where = "row " + std::to_string(r + 1) + ": ";
    if (row.size() != header.size())
      throw CsvError{where + std::to_string(row.size()) + " fields where the header has " +
                     std::to_string(header.size())};
    CompoundRecord& compound = records.emplace_back();
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (fieldOf[c] == 0) continue;
      const std::string& value = row[c];
      if (value.find_first_of("\r\n") != std::string::npos)
        throw CsvError{where + "the field '" + header[c] + "' holds a line break"};
      if (utf8Length(value) > kFieldLength)
        throw CsvError{where + "the field '" + header[c] + "' is longer than " +
                       std::to_string(kFieldLength) + " characters"};
      compound.field(fieldOf[c]) = value;
    }
  }
  return records;
}

// Saves the file through the compounds file's saving rules: when another
// instance changed it on disk since it was read, our compounds go on top of
// what it holds now. A file that was not written is the import's error.
void save(CompoundsFile& file) {
  const compounds::SaveResult result = file.saveAddingToDisk();
  if (result.status != compounds::SaveStatus::Saved)
    failInput(file.name + " could not be written: " + result.reason);
}

// Loads the first file of the chain from `file.name` on that is not full;
// one that does not exist is a new, empty file.
void loadFirstWithRoom(CompoundsFile& file) {
  file.records = {};
  file.count = 0;
  if (file.loadFile() == compounds::LoadResult::Missing) file.count = 0;
  while (file.full())
    if (file.nextFile() == compounds::LoadResult::Missing) file.count = 0;
}

// Adds the compounds at the end of the chain: after the last compound of
// the first file that is not full, 60 to a file, the next file started when
// one is full. Each file is saved whole or not at all; the compounds of each
// saved file are reported with their place, and a file that could not be
// saved ends the import with its error.
void appendToChain(const std::vector<CompoundRecord>& added, Output& output) {
  auto file = std::make_unique<CompoundsFile>();
  file->name = "1.cpd";
  loadFirstWithRoom(*file);
  std::size_t next = 0;
  while (next < added.size()) {
    int here = 0;
    while (next < added.size() && !file->full()) {
      file->record(++file->count) = added[next++];
      ++here;
    }
    save(*file);
    // Ours are the last of the file, after what another instance may have added.
    for (int n = file->count - here + 1; n <= file->count; ++n)
      output.run({}, [&](Record& r) { addCompound(r, *file, n); });
    if (next < added.size()) {
      file->name = file->nextName();
      loadFirstWithRoom(*file);
    }
  }
}

// The whole file, read as the program reads every file: a regular file, not
// too large.
std::string readWhole(const std::string& name) {
  std::optional<std::string> bytes = readWholeFile(name);
  if (!bytes) failInput("cannot read the file: " + std::string(std::strerror(ENOENT)));
  return std::move(*bytes);
}

constexpr const char* kUsage =
    "Usage: titralon [--json|--tsv] compounds export [--csv|--json] [FOLDER]\n"
    "       titralon [--json|--tsv] compounds import [--lock-timeout S] FILE.csv [FOLDER]\n"
    "       titralon [--json|--tsv] compounds search TEXT [FOLDER]\n"
    "\n"
    "The compounds file: the chain of files 1.cpd, 2.cpd, ... in FOLDER (the\n"
    "current folder when none is given), 60 compounds to a file.\n"
    "\n"
    "  export   every compound of the chain, in order; --csv writes RFC 4180\n"
    "           with a header line of the field names\n"
    "  import   adds the rows of a CSV file (RFC 4180, a header line naming any\n"
    "           of the fields in any order; other columns are ignored, missing\n"
    "           ones left empty) as new compounds at the end of the chain, saved\n"
    "           as the compounds screens save; a row that does not fit (a field\n"
    "           longer than 255 characters or holding a line break, a different\n"
    "           number of fields) or a file that is not CSV is an error, and\n"
    "           then nothing is written; a file another program is saving is\n"
    "           waited for S seconds (10 unless given), then the import fails\n"
    "  search   the compounds that contain TEXT in any field (exact, case\n"
    "           counting), as the compounds screen searches\n"
    "\n"
    "Fields: file, number (the compound's place in its file), name, nickname,\n"
    "formula, mw, source, notebook, location, mp, bp_density, uv_vis, h_nmr,\n"
    "c_nmr, ms, supplementary, literature. Text comes out as UTF-8: bytes that\n"
    "are not UTF-8 are read as code page 437, as the screens show them.\n";

}  // namespace

Run declareCompounds(CLI::App& command) {
  command.footer(kUsage);
  command.require_subcommand(1);
  auto folder = std::make_shared<std::string>();
  auto argument = std::make_shared<std::string>();
  auto csv = std::make_shared<bool>(false);

  CLI::App* exportCommand = command.add_subcommand("export", "every compound of the chain");
  prepare(*exportCommand);
  exportCommand->footer(kUsage);
  exportCommand->add_flag("--csv", *csv);
  exportCommand->add_option("FOLDER", *folder);

  CLI::App* importCommand = command.add_subcommand("import", "adds the rows of a CSV file");
  prepare(*importCommand);
  importCommand->footer(kUsage);
  importCommand->add_option("FILE.csv", *argument)->required();
  importCommand->add_option("FOLDER", *folder);
  auto lockTimeout = std::make_shared<double>(10);
  importCommand->add_option("--lock-timeout", *lockTimeout)->check(CLI::Range(0.0, 86400.0));

  CLI::App* searchCommand = command.add_subcommand("search", "the compounds that contain TEXT");
  prepare(*searchCommand);
  searchCommand->footer(kUsage);
  searchCommand->add_option("TEXT", *argument)->required();
  searchCommand->add_option("FOLDER", *folder);

  return [=](const Streams& given) {
    Streams streams = given;
    if (exportCommand->parsed()) {
      if (*csv) {
        if (given.format != Format::Plain) throw UsageError{"--csv excludes --json and --tsv"};
        streams.format = Format::Csv;
      }
      return writeChain(streams, "compounds export", *folder,
                        [](const CompoundRecord&) { return true; });
    }
    if (searchCommand->parsed()) {
      const std::string text = *argument;
      return writeChain(streams, "compounds search", *folder,
                        [&](const CompoundRecord& c) { return c.contains(text); });
    }
    Output output(streams, "compounds import");
    output.setColumns(compoundColumns());
    // Every row is read and checked before anything is written.
    std::vector<CompoundRecord> added;
    std::string failure = failureOf([&] {
      try {
        added = compoundsOf(parseCsv(readWhole(*argument)));
      } catch (const CsvError& e) {
        failInput("not a CSV file of compounds: " + e.message);
      }
    });
    if (failure.empty()) {
      failure = failureOf([&] {
        InFolder in(*folder);
        // Another instance saving a file of the chain is waited for so long.
        setLockPatience(std::chrono::milliseconds(static_cast<long long>(*lockTimeout * 1000)));
        appendToChain(added, output);
      });
    }
    if (!failure.empty()) {
      output.run(*argument, [&](Record& r) {
        r.text("file", *argument);
        failInput(failure);
      });
    }
    return output.finish();
  };
}

}  // namespace titralon::cli
