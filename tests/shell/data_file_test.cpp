/*
 * Writes files through OutputFile, reads prepared bytes through InputFile, and compares the bytes,
 * values or conditions that come back. Written text is read back after close(), because output
 * abandoned before that call does not replace the file already there. Failing calls run inside
 * conditionOf, which gives the Condition to compare.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/text_file.h"
#include "support/screen_session.h"

namespace titralon::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder for each test, removed afterwards.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running at once out of each other's
    // folders, so the file counts stay exact.
    dir_ = fs::temp_directory_path() /
           ("titralon-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string contents(const std::string& name) const {
    // Binary mode keeps CR LF as two bytes, so the expected texts can spell out the line ends.
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(DataFileTest, NumbersZonesAndLineEndsFollowThePrintingRules) {
  OutputFile out(path("pairs.dat"));
  out.printNumber(2, Ending::LineEnd);
  out.printNumber(1, Ending::Zone);
  out.printNumber(2, Ending::LineEnd);
  out.printNumber(3.5f, Ending::Zone);
  out.printNumber(-0.25f, Ending::LineEnd);
  // Nothing wraps in a file: a long line stays one line, zones keep counting.
  out.printText(std::string(100, 'x'), Ending::Zone);
  // The 100 characters leave the column at 101. Zones start every 14 columns (1, 15, ... 99, 113),
  // so the next one is at 113 and 12 blanks fill the gap.
  EXPECT_EQ(out.column(), 113);
  out.printText("", Ending::LineEnd);
  out.close();
  EXPECT_EQ(contents("pairs.dat"),
            " 2 \r\n"
            " 1             2 \r\n"  // the second number starts in column 15
            " 3.5          -.25 \r\n" +
                std::string(100, 'x') + std::string(12, ' ') + "\r\n");
}

TEST_F(DataFileTest, ReplacingKeepsTheOldFileUntilTheNewOneIsComplete) {
  {
    OutputFile first(path("set.dat"));
    first.printText("old", Ending::LineEnd);
    first.close();
  }
  {
    OutputFile abandoned(path("set.dat"));
    abandoned.printText("half", Ending::None);
    // Unwound by a condition before close(): the old file stays, no temporary is left.
  }
  EXPECT_EQ(contents("set.dat"), "old\r\n");
  // A temporary left beside set.dat would make this 2.
  EXPECT_EQ(filesInFolder(), 1u);
  OutputFile second(path("set.dat"));
  second.printText("new", Ending::LineEnd);
  second.close();
  EXPECT_EQ(contents("set.dat"), "new\r\n");
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(DataFileTest, ReadingNumbersAndLines) {
  {
    std::ofstream f(path("in.dat"), std::ios::binary);
    // A comma, CR LF, LF and an empty line all separate numbers here, and the last line has no
    // line end. readNumber passes over the empty line, while readLine returns it as a line of its
    // own.
    f << " 3 ,  1.5\r\n-2 \n\n 1E+07 ";
  }
  InputFile in(path("in.dat"));
  EXPECT_EQ(in.readNumber(), 3.0f);
  EXPECT_EQ(in.readNumber(), 1.5f);
  EXPECT_EQ(in.readNumber(), -2.0f);
  EXPECT_EQ(in.readNumber(), 1e7f);
  // The blank after 1E+07 does not count as one more number.
  EXPECT_TRUE(in.atEndOfNumbers());
  EXPECT_EQ(conditionOf([&] { in.readNumber(); }), Condition::InputPastEnd);

  // A second InputFile starts at the beginning again, however far the first has read.
  InputFile lines(path("in.dat"));
  EXPECT_EQ(lines.readLine(), " 3 ,  1.5");  // CR LF and LF alike, the line kept as it is
  EXPECT_EQ(lines.readLine(), "-2 ");
  EXPECT_EQ(lines.readLine(), "");
  EXPECT_EQ(lines.readLine(), " 1E+07 ");
  EXPECT_EQ(conditionOf([&] { lines.readLine(); }), Condition::InputPastEnd);
}

TEST_F(DataFileTest, FileConditions) {
  // The constructors raise these conditions themselves, before anything is read or written.
  EXPECT_EQ(conditionOf([&] { InputFile in(path("missing.dat")); }), Condition::FileNotFound);
  EXPECT_EQ(conditionOf([&] { OutputFile out(path("no/such/folder.dat")); }),
            Condition::PathNotFound);
  EXPECT_EQ(conditionOf([&] { OutputFile out(""); }), Condition::BadFileName);
  fs::create_directories(dir_ / "folder");
  EXPECT_EQ(conditionOf([&] { OutputFile out(path("folder")); }), Condition::PathFileAccessError);
}

}  // namespace
}  // namespace titralon::test
