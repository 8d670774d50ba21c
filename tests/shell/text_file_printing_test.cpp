// SPDX-License-Identifier: MIT
// Tests of text files written by the printing rules and read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "shell/text_file.h"
#include "support/screen_session.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

class DataFileTest : public InTemporaryFolder {};

TEST_F(DataFileTest, NumbersZonesAndLineEndsFollowThePrintingRules) {
  OutputFile out("pairs.dat");
  out.printNumber(2, Ending::LineEnd);
  out.printNumber(1, Ending::Zone);
  out.printNumber(2, Ending::LineEnd);
  out.printNumber(3.5f, Ending::Zone);
  out.printNumber(-0.25f, Ending::LineEnd);
  // Nothing wraps in a file: a long line stays one line, zones keep counting.
  out.printText(std::string(100, 'x'), Ending::Zone);
  EXPECT_EQ(out.column(), 113);
  out.printText("", Ending::LineEnd);
  out.close();
  EXPECT_EQ(readFile("pairs.dat"),
            " 2 \r\n"
            " 1             2 \r\n"  // the second number starts in column 15
            " 3.5          -.25 \r\n" +
                std::string(100, 'x') + std::string(12, ' ') + "\r\n");
}

TEST_F(DataFileTest, FixedFormatsWriteTheirFieldsAndNothingElse) {
  OutputFile out("fields.cpd");
  out.printAsIs("  Benzene, \"C6H6\"  ", Ending::LineEnd);  // blanks, commas, quotes kept
  out.printAsIs("1.5", Ending::LineEnd);                    // a text, not a number
  out.printAsIs("", Ending::LineEnd);
  out.printAsIs("x", Ending::Zone);
  out.printFixed(0.5f);
  out.printFixed(-12.25f, Ending::LineEnd);
  out.printFixed(123456.7f, Ending::LineEnd);
  out.close();
  EXPECT_EQ(readFile("fields.cpd"),
            "  Benzene, \"C6H6\"  \r\n"
            "1.5\r\n"
            "\r\n"
            "x                0.5 -12.3\r\n"
            "%123456.7\r\n");
}

TEST_F(DataFileTest, ReplacingKeepsTheOldFileUntilTheNewOneIsComplete) {
  {
    OutputFile first("set.dat");
    first.printText("old", Ending::LineEnd);
    first.close();
  }
  {
    OutputFile abandoned("set.dat");
    abandoned.printText("half", Ending::None);
    // Unwound by a condition before close(): the old file stays, no temporary is left.
  }
  EXPECT_EQ(readFile("set.dat"), "old\r\n");
  EXPECT_EQ(fileNames(), std::vector<std::string>{"set.dat"});
  OutputFile second("set.dat");
  second.printText("new", Ending::LineEnd);
  second.close();
  EXPECT_EQ(readFile("set.dat"), "new\r\n");
  EXPECT_EQ(fileNames(), std::vector<std::string>{"set.dat"});
}

TEST_F(DataFileTest, ReadingNumbersAndLines) {
  writeFile("in.dat", " 3 ,  1.5\r\n-2 \n\n 1E+07 ");
  InputFile in("in.dat");
  EXPECT_EQ(in.readNumber(), 3.0f);
  EXPECT_EQ(in.readNumber(), 1.5f);
  EXPECT_EQ(in.readNumber(), -2.0f);
  EXPECT_EQ(in.readNumber(), 1e7f);
  EXPECT_TRUE(in.atEndOfNumbers());
  EXPECT_EQ(conditionOf([&] { in.readNumber(); }), Condition::InputPastEnd);

  InputFile lines("in.dat");
  EXPECT_EQ(lines.readLine(), " 3 ,  1.5");  // CR LF and LF alike, the line kept as it is
  EXPECT_EQ(lines.readLine(), "-2 ");
  EXPECT_EQ(lines.readLine(), "");
  EXPECT_EQ(lines.readLine(), " 1E+07 ");
  EXPECT_EQ(conditionOf([&] { lines.readLine(); }), Condition::InputPastEnd);
}

// Every form the standard number format takes reads back as the number that
// was printed: where seven digits do not give the same single-precision value
// back, a file holds as many more as it takes (1/3, 12345678 and the largest
// float need eight), plain up to eight places.
TEST_F(DataFileTest, PrintedNumbersReadBack) {
  const struct {
    float value;
    const char* printed;
    float readBack;
  } cases[] = {
      {0.0f, " 0 ", 0.0f},
      {-0.5f, "-.5 ", -0.5f},
      {1.3f, " 1.3 ", 1.3f},
      {1.0f / 3.0f, " .33333334 ", 1.0f / 3.0f},
      {0.3333333f, " .3333333 ", 0.3333333f},
      {1e-7f, " .0000001 ", 1e-7f},
      {1.5e-7f, " 1.5E-07 ", 1.5e-7f},
      {0.01234567f, " 1.234567E-02 ", 0.01234567f},
      {1234567.0f, " 1234567 ", 1234567.0f},
      {12345678.0f, " 12345678 ", 12345678.0f},
      {1e38f, " 1E+38 ", 1e38f},
      {-1.5e-38f, "-1.5E-38 ", -1.5e-38f},
      {std::numeric_limits<float>::max(), " 3.4028235E+38 ", std::numeric_limits<float>::max()},
      {6.022045e23f, " 6.022045E+23 ", 6.022045e23f},
  };
  std::string expected;
  {
    OutputFile out("forms.dat");
    for (const auto& c : cases) {
      out.printNumber(c.value, Ending::Zone);
      out.printInteger(-32768, Ending::LineEnd);
      expected +=
          c.printed + std::string(14 - std::string(c.printed).size() % 14, ' ') + "-32768 \r\n";
    }
    out.close();
  }
  EXPECT_EQ(readFile("forms.dat"), expected);
  InputFile in("forms.dat");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(in.readNumber(), c.readBack);
    EXPECT_EQ(in.readNumber(), -32768.0f);
  }
  EXPECT_TRUE(in.atEndOfNumbers());
}

TEST_F(DataFileTest, ATokenThatIsNotANumberIsATypeMismatch) {
  const struct {
    const char* contents;
    std::optional<float> value;  // nothing: the token raises
    std::optional<Condition> raised;
  } cases[] = {
      {"abc", std::nullopt, Condition::TypeMismatch},
      {"12abc", std::nullopt, Condition::TypeMismatch},
      {"1.2.3", std::nullopt, Condition::TypeMismatch},
      {"--1", std::nullopt, Condition::TypeMismatch},
      {"\"5\"", std::nullopt, Condition::TypeMismatch},
      {"%12345.6", std::nullopt, Condition::TypeMismatch},
      {"1E+39", std::nullopt, Condition::Overflow},
      // What a typed number field takes reads from a file too.
      {"&H1F", 31.0f, std::nullopt},
      {"&o17", 15.0f, std::nullopt},
      {"1d2", 100.0f, std::nullopt},
      {"2.5!", 2.5f, std::nullopt},
      {"+.5e1", 5.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    writeFile("token.dat", std::string(c.contents) + "\r\n 7 \r\n");
    InputFile in("token.dat");
    float value = -1.0f;
    EXPECT_EQ(conditionOf([&] { value = in.readNumber(); }), c.raised);
    if (c.value) {
      EXPECT_EQ(value, *c.value);
      EXPECT_EQ(in.readNumber(), 7.0f);
    }
  }
}

TEST_F(DataFileTest, OpenIfExistsAnswersAMissingFileAndRaisesTheRest) {
  EXPECT_FALSE(InputFile::openIfExists("missing.dat").has_value());
  EXPECT_FALSE(InputFile::openIfExists("no-folder/missing.dat").has_value());
  EXPECT_FALSE(InputFile::openIfExists("").has_value());

  writeFile("there.dat", " 2 \r\n");
  std::optional<InputFile> there = InputFile::openIfExists("there.dat");
  ASSERT_TRUE(there.has_value());
  EXPECT_EQ(there->readNumber(), 2.0f);

  // A folder, or a path through a file, cannot be read as a file.
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  EXPECT_EQ(conditionOf([] { InputFile::openIfExists("folder"); }), Condition::PathFileAccessError);
  EXPECT_EQ(conditionOf([] { InputFile in("folder"); }), Condition::PathFileAccessError);
  EXPECT_EQ(conditionOf([] { InputFile::openIfExists("there.dat/x"); }),
            Condition::PathFileAccessError);
  // Permissions do not stop the superuser, so root opens it as user nobody,
  // who may search the folder but not read the file.
  writeFile("locked.dat", "1");
  ASSERT_EQ(::chmod("locked.dat", 0), 0);
  std::filesystem::permissions(folder(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  AsNobody nobody;
  EXPECT_EQ(conditionOf([] { InputFile::openIfExists("locked.dat"); }),
            Condition::PermissionDenied);
}

TEST_F(DataFileTest, FileConditions) {
  EXPECT_EQ(conditionOf([] { InputFile in("missing.dat"); }), Condition::FileNotFound);
  EXPECT_EQ(conditionOf([] { OutputFile out("no/such/folder.dat"); }), Condition::PathNotFound);
  EXPECT_EQ(conditionOf([] { OutputFile out(""); }), Condition::BadFileName);
  ASSERT_EQ(::mkdir("folder", 0755), 0);
  EXPECT_EQ(conditionOf([] { OutputFile out("folder"); }), Condition::PathFileAccessError);
}

TEST(WorkingFolder, IsFreshAndCurrentWhileItLivesAndGoneAfterwards) {
  namespace fs = std::filesystem;
  const fs::path before = fs::current_path();
  fs::path made;
  {
    WorkingFolder folder;
    made = folder.path();
    EXPECT_EQ(fs::current_path(), made);
    EXPECT_TRUE(fs::is_empty(made));
    OutputFile("left.dat").close();
    ASSERT_TRUE(fs::exists(made / "left.dat"));
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(made));
}

}  // namespace
}  // namespace titralon::test
