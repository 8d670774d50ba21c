// SPDX-License-Identifier: MIT
// titralon compounds export|import|search: the compounds file's chain
// 1.cpd, 2.cpd, ... of a folder, read and added to with the storage rules
// of the compounds screens.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include "cli/chain_import.h"
#include "cli/commands.h"
#include "cli/compound_rows.h"
#include "cli/csv.h"
#include "compounds/chain.h"
#include "compounds/compounds_file.h"
#include "shell/line_editor.h"
#include "shell/redo_journal.h"
#include "shell/text_file.h"
#include "shell/utf8.h"

namespace titralon::cli {

namespace {

using compounds::Chain;
using compounds::CompoundRecord;
using compounds::CompoundsFile;
using compounds::kFieldCount;
using compounds::LoadResult;
using compounds::WalkEnd;

std::vector<std::string> compoundColumns() {
  std::vector<std::string> columns{"file", "number"};
  columns.insert(columns.end(), kFieldNames.begin(), kFieldNames.end());
  return columns;
}

void addCompound(Record& r, const std::string& file, int number, const CompoundRecord& c) {
  r.text("file", file);
  r.number("number", std::to_string(number));
  for (int n = 1; n <= kFieldCount; ++n)
    r.text(kFieldNames[static_cast<std::size_t>(n - 1)], c.field(n));
}

void addCompound(Record& r, const CompoundsFile& file, int number) {
  addCompound(r, file.name(), number, file.record(number));
}

// A folder named that is not one whose files can be read and written (it
// does not exist, it is not a folder, it may not be searched) is the
// command's error.
void checkFolder(const std::string& folder) {
  if (folder.empty() || folder == ".") return;
  struct stat st {};
  int err = 0;
  if (::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    err = ENOTDIR;
  else if (::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0)
    err = errno;  // missing, or not to be searched
  if (err != 0) failInput("cannot enter the folder: " + std::string(std::strerror(err)));
}

// A file of the chain that exists but holds no line at all ends the command
// as it ends the screens' load.
[[noreturn]] void refuseEmptyFile() {
  raiseCondition(Condition::InputPastEnd);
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
  Chain chain(folder);
  try {
    checkFolder(folder);
    const LoadResult head = chain.start();
    if (head == LoadResult::Empty) refuseEmptyFile();
    // A chain without 1.cpd has no compound.
    if (head == LoadResult::Loaded && chain.walk([&](const CompoundsFile& f) {
          for (int n = 1; n <= f.count(); ++n)
            if (keep(f.record(n))) output.run({}, [&](Record& r) { addCompound(r, f, n); });
          return true;
        }) == WalkEnd::EmptyFile)
      refuseEmptyFile();
  } catch (const InputError& e) {
    output.run(folder, [&](Record& r) {
      r.text("folder", folder);
      failInput(e.message);
    });
  } catch (const ConditionError& e) {
    output.run(folder, [&](Record& r) {
      r.text("file", chain.file().name());
      failInput(conditionMessage(e));
    });
  }
  return output.finish();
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
    "       titralon [--json|--tsv] compounds import [--ignore-unknown] [--lock-timeout S]\n"
    "                                        FILE.csv [FOLDER]\n"
    "       titralon [--json|--tsv] compounds search TEXT [FOLDER]\n"
    "\n"
    "The compounds file: the chain of files 1.cpd, 2.cpd, ... in FOLDER (the\n"
    "current folder when none is given), 60 compounds to a file.\n"
    "\n"
    "  export   every compound of the chain, in order; --csv writes RFC 4180\n"
    "           with a header line of the field names, and an apostrophe before\n"
    "           a cell a spreadsheet would take for a formula (=, +, -, @, tab\n"
    "           or CR first, and no number), which import takes away again\n"
    "  import   adds the rows of a CSV file (RFC 4180, a header line naming any\n"
    "           of the fields in any order and any case; file and number are\n"
    "           passed over, any other column is an error unless\n"
    "           --ignore-unknown passes it over too, missing fields are left\n"
    "           empty) as new compounds at the end of the chain, saved\n"
    "           as the compounds screens save; a row that does not fit (a field\n"
    "           longer than 255 characters or holding a line break, a different\n"
    "           number of fields) or a file that is not CSV is an error, and\n"
    "           then nothing is written; a file another program is saving is\n"
    "           waited for S seconds (10 unless given), then the import fails;\n"
    "           every file of the import is saved or none: a file that fails\n"
    "           takes the import back out of the files saved before it\n"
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
  auto ignoreUnknown = std::make_shared<bool>(false);
  importCommand->add_flag("--ignore-unknown", *ignoreUnknown);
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
    // Every row is read and checked before anything is written; then read
    // again as it is added, so that no more than one file's compounds are
    // held at a time.
    std::string text;
    std::string failure = failureOf([&] {
      try {
        text = readWhole(*argument);
        CompoundRows rows(text, *ignoreUnknown);
        for (CompoundRecord c; rows.next(c);) {
        }
      } catch (const CsvError& e) {
        failInput("not a CSV file of compounds: " + e.message);
      }
    });
    if (failure.empty()) {
      failure = failureOf([&] {
        checkFolder(*folder);
        // As the program does at its start: what a kill or a crash left in
        // the folder is cleaned up, and writes cut short are completed.
        const std::string here = folder->empty() ? std::string(".") : *folder;
        removeStaleTemporaryFiles(here);
        completeLeftWrites(here);
        // Another instance saving a file of the chain is waited for so long.
        setLockPatience(std::chrono::milliseconds(static_cast<long long>(*lockTimeout * 1000)));
        Chain chain(*folder);
        CompoundRows rows(text, *ignoreUnknown);
        const std::vector<Placed> placed = importIntoChain(rows, chain);
        // Every file saved: each compound with its place, read a third time.
        CompoundRows again(text, *ignoreUnknown);
        CompoundRecord c;
        for (const Placed& p : placed)
          for (int n = p.first; n < p.first + p.count && again.next(c); ++n)
            output.run({}, [&](Record& r) { addCompound(r, p.file, n, c); });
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
