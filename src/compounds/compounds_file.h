#pragma once

// The compounds files 1.cpd, 2.cpd, ...: 15 text fields per compound, loaded, changed and saved
// one file at a time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/file_stamp.h"

namespace titralon::compounds {

inline constexpr int kFieldCount = 15;
inline constexpr int kFileCapacity = 60;                           // compounds in one file
inline constexpr int kMaxLinesRead = kFieldCount * kFileCapacity;  // 900

// The label of each field, 1 to 15, as every compounds screen shows it.
inline constexpr std::array<std::string_view, kFieldCount> kFieldLabels = {
    "   Compound name:",  "Compound nickname",  "      Mol.formula:", "   M.W.:",
    "Commercial source:", "Notebook ref. no.:", "Location",           "   M.p.:",
    " B.p. and density:", " UV/Vis:",           " 1H NMR:",           "13C NMR:",
    "   M.S.:",           "Suppl. data:",       "Literature: ",
};

// The label of field n (1-15).
inline std::string_view fieldLabel(int n) {
  return kFieldLabels[static_cast<std::size_t>(n - 1)];
}

// One compound: 15 text fields, each kept byte for byte as read or typed.
struct CompoundRecord {
  std::array<std::string, kFieldCount> fields;

  // Field n (1-15).
  std::string& field(int n) { return fields[static_cast<std::size_t>(n - 1)]; }
  const std::string& field(int n) const { return fields[static_cast<std::size_t>(n - 1)]; }

  // Whether the text occurs inside at least one field: exact bytes, case
  // matters, nothing trimmed. The empty text occurs in every non-empty field
  // and in no empty one.
  bool contains(std::string_view text) const;

  friend bool operator==(const CompoundRecord&, const CompoundRecord&) = default;
};

enum class LoadResult { Loaded, Missing };

enum class SaveStatus {
  Saved,
  ChangedOnDisk,  // the file is not what was loaded or last saved: nothing written
  Failed,         // the system refused the write: the old file is as it was
};

struct SaveResult {
  SaveStatus status = SaveStatus::Saved;
  std::string reason;  // for Failed: the system's reason
};

// One file of the chain 1.cpd, 2.cpd, ... held in memory. Compounds are
// numbered 1 to `count`; positions above `count` are ignored.
class CompoundsFile {
 public:
  std::string name = "1.cpd";
  int count = 0;
  std::array<CompoundRecord, kFileCapacity> records{};
  int current = 0;

  // Compound n (1-60).
  CompoundRecord& record(int n) { return records[static_cast<std::size_t>(n - 1)]; }
  const CompoundRecord& record(int n) const { return records[static_cast<std::size_t>(n - 1)]; }
  CompoundRecord& currentRecord() { return record(current); }
  const CompoundRecord& currentRecord() const { return record(current); }
  bool full() const { return count == kFileCapacity; }

  // Reads the file `name`: its lines fill field 1-15 of compound 1, then of
  // compound 2, ..., at most 900 lines; a compound cut short at the end of
  // the file is dropped. A file that does not exist is Missing, with nothing
  // changed (the caller starts a new file); one that exists but holds no line
  // at all raises InputPastEnd.
  LoadResult loadFile();

  // Writes compounds 1 to `count` to the file `name`, 15 lines each with
  // CR LF, replacing the file whole or not at all. Unless told to overwrite,
  // a file that changed on disk since it was loaded or saved is left alone
  // (ChangedOnDisk). A refused write is Failed with the system's reason; the
  // records stay as they are either way.
  SaveResult saveFile(bool overwriteChanges = false);

  // Only past a full file: names the next file of the chain, empties every
  // record and loads it. Below 60 compounds it does nothing (Loaded).
  LoadResult nextFile();

  // Makes the current file a new one of one compound; the screen then takes
  // the user to data entry for it. The file is expected not to exist, so
  // one found on disk at the next save is a change made by someone else.
  void startNewFile();

  // The file after `name` in the chain: "1.cpd" gives "2.cpd", "9.cpd" "10.cpd".
  std::string nextName() const;

  // Whether the file on disk is no longer what was loaded or last saved.
  bool changedOnDisk() const { return stampOf(name) != stamp_; }
  // Whether the file did not exist when it was loaded (a new file).
  bool startedNew() const { return !stamp_.exists; }

 private:
  FileStamp stamp_;  // the file as it was loaded or last saved
};

}  // namespace titralon::compounds
