// SPDX-License-Identifier: MIT
// Tests of the chain of compounds files: walked in order, past full files
// only, in the folder it is given.
#include "compounds/chain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compounds/compounds_fixture.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;

using compounds::Chain;
using compounds::CompoundRecord;
using compounds::CompoundsFile;
using compounds::LoadResult;
using compounds::SaveStatus;
using compounds::WalkEnd;

using ChainTest = InTemporaryFolder;

// The compound of compoundFields(name).
CompoundRecord compound(const std::string& name) {
  CompoundRecord r;
  const std::vector<std::string> fields = compoundFields(name);
  for (int n = 1; n <= 15; ++n) r.field(n) = fields[static_cast<std::size_t>(n - 1)];
  return r;
}

// The first field of every compound the walk visits, with the file's name.
struct Visited {
  std::vector<std::string> names;
  WalkEnd end;
};
Visited walkNames(Chain& chain) {
  Visited v;
  v.end = chain.walk([&](const CompoundsFile& f) {
    for (int n = 1; n <= f.count(); ++n) v.names.push_back(f.name() + ":" + f.record(n).field(1));
    return true;
  });
  return v;
}

TEST_F(ChainTest, WalksTheFilesOfItsFolderInOrderPastFullFilesOnly) {
  fs::create_directory("lab");
  writeFile("1.cpd", fileOf({"not the lab's"}));  // the working folder's: never read
  writeFile("lab/1.cpd", fileOf(numberedNames("a", 60)));
  writeFile("lab/2.cpd", fileOf({"b1", "b2"}));
  writeFile("lab/3.cpd", fileOf({"never reached: 2.cpd is not full"}));
  Chain chain("lab");
  ASSERT_EQ(chain.start(), LoadResult::Loaded);
  const Visited v = walkNames(chain);
  EXPECT_EQ(v.end, WalkEnd::Done);
  ASSERT_EQ(v.names.size(), 62u);
  EXPECT_EQ(v.names[0], "1.cpd:a1");
  EXPECT_EQ(v.names[59], "1.cpd:a60");
  EXPECT_EQ(v.names[60], "2.cpd:b1");
  EXPECT_EQ(v.names[61], "2.cpd:b2");
  EXPECT_EQ(fs::current_path(), folder());

  // Started again, the walk begins at the head of the chain.
  ASSERT_EQ(chain.start(), LoadResult::Loaded);
  EXPECT_EQ(chain.file().name(), "1.cpd");
  EXPECT_EQ(chain.file().count(), 60);
}

TEST_F(ChainTest, HowAWalkEnds) {
  struct Case {
    const char* what;
    std::vector<std::string> second;  // 2.cpd after a full 1.cpd; empty: none; {""}: no line
    WalkEnd end;
  };
  const Case cases[] = {
      {"a successor with room", {"b1"}, WalkEnd::Done},
      {"no successor", {}, WalkEnd::NewFile},
      {"a successor without a line", {""}, WalkEnd::EmptyFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("2.cpd");
    writeFile("1.cpd", fileOf(numberedNames("a", 60)));
    if (!c.second.empty()) writeFile("2.cpd", c.second[0].empty() ? "" : fileOf(c.second));
    Chain chain;
    ASSERT_EQ(chain.start(), LoadResult::Loaded);
    EXPECT_EQ(walkNames(chain).end, c.end);
    // Past the full file: the successor is the file held, and a missing or
    // empty one holds nothing (no count left over from the full file).
    EXPECT_EQ(chain.file().name(), "2.cpd");
    EXPECT_EQ(chain.file().count(), c.end == WalkEnd::Done ? 1 : 0);
    EXPECT_EQ(chain.file().record(1), c.end == WalkEnd::Done ? compound("b1") : CompoundRecord{});
  }
}

TEST_F(ChainTest, AVisitStopsTheWalkAndLeaveRunsBeforeAFullFileIsLeft) {
  writeFile("1.cpd", fileOf(numberedNames("a", 60)));
  writeFile("2.cpd", fileOf(numberedNames("b", 60)));
  writeFile("3.cpd", fileOf({"c1"}));
  Chain chain;
  ASSERT_EQ(chain.start(), LoadResult::Loaded);
  std::vector<std::string> steps;
  EXPECT_EQ(chain.walk(
                [&](const CompoundsFile& f) {
                  steps.push_back("visit " + f.name());
                  return f.name() != "2.cpd";
                },
                [&](const CompoundsFile& f) { steps.push_back("leave " + f.name()); }),
            WalkEnd::Stopped);
  EXPECT_EQ(steps, (std::vector<std::string>{"visit 1.cpd", "leave 1.cpd", "visit 2.cpd"}));

  // A file that leave leaves with room (the disk held fewer) is the last one.
  ASSERT_EQ(chain.start(), LoadResult::Loaded);
  EXPECT_EQ(chain.walk([](const CompoundsFile&) { return true; },
                       [](CompoundsFile& f) {
                         writeFile("1.cpd", fileOf({"theirs"}));
                         f.keepDiskVersion();
                       }),
            WalkEnd::Done);
  EXPECT_EQ(chain.file().name(), "1.cpd");
  EXPECT_EQ(chain.file().count(), 1);
}

// Appending goes after the last compound of the first file with room; a full
// file's missing successor is a new file, which its first save creates in
// the chain's folder.
TEST_F(ChainTest, AppendsInTheFirstFileWithRoomAndStartsTheNextWhenAllAreFull) {
  fs::create_directory("lab");
  writeFile("lab/1.cpd", fileOf(numberedNames("a", 60)));
  writeFile("lab/2.cpd", fileOf(numberedNames("b", 59)));
  Chain chain("lab");
  ASSERT_EQ(chain.start(), LoadResult::Loaded);
  EXPECT_EQ(chain.append(compound("b60")), 60);
  EXPECT_EQ(chain.file().name(), "2.cpd");
  ASSERT_EQ(chain.file().saveFile().status, SaveStatus::Saved);
  EXPECT_EQ(readFile("lab/2.cpd"), fileOf(numberedNames("b", 60)));

  EXPECT_EQ(chain.append(compound("c1")), 1);
  EXPECT_EQ(chain.file().name(), "3.cpd");
  EXPECT_TRUE(chain.file().startedNew());
  EXPECT_EQ(chain.append(compound("c2")), 2);
  ASSERT_EQ(chain.file().saveFile().status, SaveStatus::Saved);
  EXPECT_EQ(readFile("lab/3.cpd"), fileOf({"c1", "c2"}));
  EXPECT_FALSE(fs::exists("3.cpd"));
  EXPECT_EQ(fileNames(), std::vector<std::string>{"lab"});

  // A file on the way that holds no line at all takes no compound.
  writeFile("lab/3.cpd", fileOf(numberedNames("c", 60)));
  writeFile("lab/4.cpd", "");
  ASSERT_EQ(chain.start(), LoadResult::Loaded);
  EXPECT_EQ(chain.append(compound("d1")), 0);
  EXPECT_EQ(chain.file().name(), "4.cpd");
  EXPECT_EQ(chain.file().count(), 0);
  EXPECT_EQ(readFile("lab/4.cpd"), "");
}

// Wherever the folder is, a file that cannot be read is named as the chain
// names it.
TEST_F(ChainTest, AFileThatCannotBeReadIsNamedByItsNameInTheChain) {
  fs::create_directories("lab/1.cpd");
  Chain chain("lab");
  try {
    chain.start();
    ADD_FAILURE() << "a folder in place of 1.cpd loaded";
  } catch (const ConditionError& e) {
    EXPECT_EQ(e.message, "Cannot read 1.cpd: Is a directory.");
  }
}

}  // namespace
}  // namespace titralon::test
