// SPDX-License-Identifier: MIT
// titralon compounds export, import and search over a chain of compounds files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "cli/command_run.h"
#include "compounds/compounds_file.h"
#include "compounds/compounds_fixture.h"
#include "shell/text_file.h"
#include "support/child_process.h"
#include "support/holding_process.h"
#include "support/working_folder.h"

namespace titralon::test {
namespace {

// Each test runs a compounds command in its own process and compares the status, the two output
// streams and the bytes of the files left behind. The chain files 1.cpd, 2.cpd and so on are named
// by relative paths, so the tests depend on the fixture's folder being the current one. Tests that
// need another program at work, a killed save or a memory limit use a child process, and skip
// themselves where child processes do not work.
class CompoundsCommand : public InTemporaryFolder {};

// Two columns for the compound's place in the chain, then its 15 fields in file order. The line
// end is part of the constant, so it equals the whole output of an export that finds no compounds.
const std::string kCsvHeader =
    "file,number,name,nickname,formula,mw,source,notebook,location,mp,bp_density,uv_vis,h_nmr,"
    "c_nmr,ms,supplementary,literature\r\n";

// One compound's 15 lines of a compounds file.
std::string compoundLines(const std::vector<std::string>& fields) {
  // Nothing here checks the count: a vector of other than 15 fields would shift every compound
  // written after it in the same file.
  std::string out;
  for (const std::string& f : fields) out += f + "\r\n";
  return out;
}

TEST_F(CompoundsCommand, ExportWalksTheChainInOrderInEveryForm) {
  // Sixty compounds fill the first file, so the export has to go on to 2.cpd for the last one. The
  // CSV then has 1 header line, 60 lines of 1.cpd and 1 of 2.cpd, 62 in all.
  std::vector<std::string> sixty;
  for (int i = 1; i <= 60; ++i) sixty.push_back("c" + std::to_string(i));
  writeFile("1.cpd", fileOf(sixty));
  writeFile("2.cpd", compoundLines(kAceticAcid));
  const CommandRun csv = runCommand({"compounds", "export", "--csv"});
  EXPECT_EQ(csv.status, 0);
  const std::vector<std::string> lines = linesOf(csv.out);
  ASSERT_EQ(lines.size(), 62u);
  // linesOf takes away the line feed only, so each CSV line still ends in its carriage return; the
  // expected rows below end in \r for the same reason.
  EXPECT_EQ(lines[0] + "\n", kCsvHeader.substr(0, kCsvHeader.size() - 2) + "\r\n");
  EXPECT_EQ(lines[1],
            "1.cpd,1,c1,c1 field 2,c1 field 3,c1 field 4,c1 field 5,c1 field 6,c1 field 7,"
            "c1 field 8,c1 field 9,c1 field 10,c1 field 11,c1 field 12,c1 field 13,c1 field 14,"
            "c1 field 15\r");
  // The number starts again at 1 in the second file. Only the fields that hold a comma are quoted:
  // "118, 1.049" is, 60 (M+) is not.
  EXPECT_EQ(lines[61],
            "2.cpd,1,acetic acid,HAc,C2H4O2,60.05,Sigma,NB1-23,Shelf 3,16.6,\"118, 1.049\",none,"
            "\"2.1 (s), 11.4 (s)\",\"20.8, 178.1\",60 (M+),hygroscopic,Merck Index\r");

  // JSON output has one object a line and no header, so index 60 is the 61st compound, the one
  // that CSV has at index 61.
  const CommandRun json = runCommand({"--json", "compounds", "export"});
  EXPECT_EQ(linesOf(json.out).at(60),
            R"j({"file":"2.cpd","number":1,"name":"acetic acid","nickname":"HAc",)j"
            R"j("formula":"C2H4O2","mw":"60.05","source":"Sigma","notebook":"NB1-23",)j"
            R"j("location":"Shelf 3","mp":"16.6","bp_density":"118, 1.049","uv_vis":"none",)j"
            R"j("h_nmr":"2.1 (s), 11.4 (s)","c_nmr":"20.8, 178.1","ms":"60 (M+)",)j"
            R"j("supplementary":"hygroscopic","literature":"Merck Index"})j");
  // The same through the option of the compounds command.
  EXPECT_EQ(runCommand({"compounds", "export", "--json"}).out, json.out);
}

TEST_F(CompoundsCommand, ExportOfAFolderWithoutAChainIsEmpty) {
  const CommandRun r = runCommand({"compounds", "export", "--csv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kCsvHeader);
}

TEST_F(CompoundsCommand, AFileOfTheChainThatCannotBeReadEndsTheExportWithItsError) {
  // create_directories makes 1.cpd itself a folder, so the name exists but cannot be read as a
  // file. The other case is a file of no bytes, which is an error and not a chain without
  // compounds.
  std::filesystem::create_directories("folder/1.cpd");
  std::filesystem::create_directory("empty");
  writeFile("empty/1.cpd", "");
  struct Case {
    std::string_view folder, error;
  } cases[] = {
      {"folder", "Cannot read 1.cpd: Is a directory."},
      {"empty", "the file ends before all its data are read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const CommandRun r = runCommand({"--json", "compounds", "export", c.folder});
    EXPECT_EQ(r.status, 1);
    // With --json the error is also a record on standard output, naming the chain file; the line
    // on standard error names the folder from the command line instead.
    EXPECT_EQ(r.out, R"({"file":"1.cpd","error":")" + std::string(c.error) + "\"}\n");
    EXPECT_EQ(r.err, "titralon: compounds export: " + std::string(c.folder) + ": " +
                         std::string(c.error) + "\n");
  }
}

TEST_F(CompoundsCommand, ExportReadsTheChainOfTheFolderNamed) {
  std::filesystem::create_directory("lab");
  writeFile("lab/1.cpd", compoundLines(kAceticAcid));
  const CommandRun r = runCommand({"--tsv", "compounds", "export", "lab"});
  EXPECT_EQ(r.status, 0);
  // The 26 characters are the file, the number, the name, the nickname and the first two
  // characters of the formula, with the tabs between them.
  EXPECT_EQ(linesOf(r.out).at(1).substr(0, 26), "1.cpd\t1\tacetic acid\tHAc\tC2");
  // The command runs in the test's process, so a current folder left changed would send the
  // relative paths of whatever runs next to the wrong place.
  EXPECT_EQ(std::filesystem::current_path(), folder());
  EXPECT_EQ(runCommand({"compounds", "export", "nowhere"}).status, 1);
}

// Bytes that are not UTF-8 come out as their code page 437 characters;
// imported, they are kept as the UTF-8 that was read, so a second export
// gives the same table.
TEST_F(CompoundsCommand, ExportImportAndExportAgainKeepOddBytes) {
  // Byte 0x82 is é in code page 437 and 0xff is a no-break space, so they come out as c3 a9 and c2
  // a0. The arrow between them is already valid UTF-8 and must pass through unchanged, not as
  // three separate characters.
  writeFile("1.cpd", compoundLines(fieldsWith(kAceticAcid, {{1, "caf\x82ine \xe2\x86\x92 \xff"},
                                                            {2, "\"quoted\", with comma"},
                                                            {3, " blanks kept "}})));
  const CommandRun first = runCommand({"compounds", "export", "--csv"});
  // rfind with position 0 can match only at the start, so this asks whether the line begins with
  // the text. The quotes inside the nickname are doubled, and the blanks around the formula stay
  // without quoting.
  EXPECT_EQ(linesOf(first.out).at(1).rfind(
                "1.cpd,1,caf\xc3\xa9ine \xe2\x86\x92 \xc2\xa0,\"\"\"quoted\"\", with comma\","
                " blanks kept ,",
                0),
            0u)
      << first.out;
  writeFile("table.csv", first.out);
  std::filesystem::create_directory("copy");
  const CommandRun imported = runCommand({"--tsv", "compounds", "import", "table.csv", "copy"});
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(runCommand({"compounds", "export", "--csv", "copy"}).out, first.out);
}

TEST_F(CompoundsCommand, ImportTakesNamedColumnsInAnyOrderAndFillsFilesOfSixty) {
  // With 58 compounds in 1.cpd there are two places left, so four imported rows must split: two
  // become numbers 59 and 60, and two start 2.cpd at 1.
  std::vector<std::string> fiftyEight;
  for (int i = 1; i <= 58; ++i) fiftyEight.push_back("c" + std::to_string(i));
  writeFile("1.cpd", fileOf(fiftyEight));
  // The byte order mark must not become part of the first column's name, or formula would go
  // unrecognized. The empty line before benzene is no row and takes no number.
  writeFile("rows.csv",
            "\xEF\xBB\xBF"
            "formula,colour,name\r\n"
            "H2O,clear,water\r\n"
            "NaCl,white,salt\r\n"
            "\"C2H6O\",,\"ethanol\"\r\n"
            "\r\n"
            "C6H6,,benzene\r\n");
  const CommandRun r = runCommand({"--tsv", "compounds", "import", "--ignore-unknown", "rows.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> placed;
  for (const std::string& line : linesOf(r.out)) {
    // This finds the second tab, and the next line cuts before the third, leaving the file, number
    // and name columns to compare.
    const std::size_t third = line.find('\t', line.find('\t') + 1);
    placed.push_back(line.substr(0, line.find('\t', third + 1)));
  }
  EXPECT_EQ(placed,
            (std::vector<std::string>{"file\tnumber\tname", "1.cpd\t59\twater", "1.cpd\t60\tsalt",
                                      "2.cpd\t1\tethanol", "2.cpd\t2\tbenzene"}));
  // Fields that have no column in the table are saved as empty lines, so each imported compound
  // still takes 15 lines.
  auto fields = [](std::string name, std::string formula) {
    std::vector<std::string> f(15);
    f[0] = std::move(name);
    f[2] = std::move(formula);
    return compoundLines(f);
  };
  EXPECT_EQ(readFile("1.cpd"),
            fileOf(fiftyEight) + fields("water", "H2O") + fields("salt", "NaCl"));
  EXPECT_EQ(readFile("2.cpd"), fields("ethanol", "C2H6O") + fields("benzene", "C6H6"));
}

// The header's names match in any case; a column that names no field is an
// error that lists them and writes nothing, unless told to pass them over.
// The columns an export writes besides the fields are always passed over.
TEST_F(CompoundsCommand, ImportHeadersMatchInAnyCaseAndUnknownColumnsAreNamed) {
  struct Case {
    const char* header;
    bool ignoreUnknown;
    const char* error;  // nullptr: imported
  };
  const Case cases[] = {
      {"Name,FORMULA", false, nullptr},
      {"file,number,name,formula", false, nullptr},
      {"nom,formula", false,
       "row 1: a column that names no field: 'nom' (--ignore-unknown passes it over)"},
      {"name,colour,Size", false,
       "row 1: columns that name no field: 'colour', 'Size' (--ignore-unknown passes them over)"},
      {"name,colour,Size", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // Without this a 1.cpd from an earlier case would hide an import that wrote nothing, and would
    // make the check that a refused import leaves no file fail.
    std::filesystem::remove("1.cpd");
    // A header that starts with file and number needs two more cells in its row. The x given as
    // the file is no name in the chain, and the row must still go to 1.cpd.
    const bool places = std::string_view(c.header).starts_with("file");
    // The row gets as many cells as its header, since a row of another length is an error of its
    // own. For name,colour,Size the row is water,H2O,9, so H2O falls under the unknown colour.
    writeFile("in.csv",
              std::string(c.header) + "\n" + (places ? "x,1," : "") + "water,H2O" +
                  (std::string_view(c.header).find("Size") != std::string_view::npos ? ",9" : "") +
                  "\n");
    const CommandRun r =
        c.ignoreUnknown
            ? runCommand({"--json", "compounds", "import", "--ignore-unknown", "in.csv"})
            : runCommand({"--json", "compounds", "import", "in.csv"});
    if (c.error == nullptr) {
      EXPECT_EQ(r.status, 0) << r.err;
      ASSERT_TRUE(std::filesystem::exists("1.cpd"));
      const std::string saved = readFile("1.cpd");
      EXPECT_EQ(saved.substr(0, 7), "water\r\n");
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, R"({"file":"in.csv","error":"not a CSV file of compounds: )" +
                           std::string(c.error) + "\"}\n");
      EXPECT_FALSE(std::filesystem::exists("1.cpd"));
    }
  }
}

TEST_F(CompoundsCommand, ARowThatDoesNotFitOrAFileThatIsNotCsvWritesNothing) {
  writeFile("1.cpd", compoundLines(kAceticAcid));
  // The existing file is kept byte for byte for comparison, so a rewrite that changed only its
  // line ends would be noticed too.
  const std::string before = readFile("1.cpd");
  struct Case {
    std::string csv;
    std::string_view error;
  } cases[] = {
      {"name\nwater\n\"open\n", "row 3: a quoted field that is never closed"},
      {"name\nwa\"ter\n", "row 2: a quote inside a field that is not quoted"},
      {"name\n\"water\"x\n", "row 2: text after the closing quote of a field"},
      {"name,formula\nwater,H2O\nsalt\n", "row 3: 1 fields where the header has 2"},
      {"name\n\"two\nlines\"\n", "row 2: the field 'name' holds a line break"},
      {"colour,size\nred,1\n",
       "row 1: none of the columns name, nickname, formula, ... literature"},
      {"name,name\na,b\n", "row 1: the column 'name' twice"},
      {"", "no header line"},
      {"name\n" + std::string(256, 'x') + "\n",
       "row 2: the field 'name' is longer than 255 characters"},
  };
  // In the first case water is a good row before the bad one, yet it must not be added either: the
  // import accepts the whole table or nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    writeFile("in.csv", c.csv);
    const CommandRun r = runCommand({"--json", "compounds", "import", "in.csv"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, R"({"file":"in.csv","error":"not a CSV file of compounds: )" +
                         std::string(c.error) + "\"}\n");
    EXPECT_EQ(readFile("1.cpd"), before);
    // The folder listing also shows that a refused import leaves no temporary file and starts no
    // second chain file.
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"1.cpd", "in.csv"}));
  }
  // 255 characters fit, multibyte ones too.
  std::string longest;
  // Each é takes two bytes, so this name is 510 bytes long but 255 characters. It fits only if the
  // limit counts characters.
  for (int i = 0; i < 255; ++i) longest += "\xc3\xa9";
  writeFile("in.csv", "name\n" + longest + "\n");
  EXPECT_EQ(runCommand({"compounds", "import", "in.csv"}).status, 0);
  EXPECT_EQ(runCommand({"compounds", "import", "absent.csv"}).status, 1);
}

// Another program saving 1.cpd all the while: the import waits the time it
// is given, then fails having written nothing.
TEST_F(CompoundsCommand, AnImportWaitsForAFileAnotherProgramIsSavingThenGivesUp) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  writeFile("1.cpd", compoundLines(kAceticAcid));
  const std::string before = readFile("1.cpd");
  writeFile("in.csv", "name\nwater\n");
  // The lock is made with new and never deleted, so it outlasts the function that takes it and is
  // held until the holder lets go.
  Holder holder{[] { new FileLock("1.cpd"); }};
  const auto start = std::chrono::steady_clock::now();
  const CommandRun r =
      runCommand({"--json", "compounds", "import", "--lock-timeout", "0.3", "in.csv"});
  // Only the lower bound is checked: the import may not give up before its 0.3 seconds are over,
  // but a slow machine may take longer.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.out,
      R"({"file":"in.csv","error":"1.cpd could not be written: another program is saving it"})"
      "\n");
  EXPECT_EQ(readFile("1.cpd"), before);
  EXPECT_EQ(fileNames(), (std::vector<std::string>{"1.cpd", "in.csv"}));
  holder.release();
  // The same import succeeds once the holder has gone, so the failed attempt left nothing that
  // blocks the next. A negative timeout is a usage error, status 2, not a failed import.
  EXPECT_EQ(runCommand({"compounds", "import", "--lock-timeout", "0.3", "in.csv"}).status, 0);
  EXPECT_EQ(runCommand({"compounds", "import", "--lock-timeout", "-1", "in.csv"}).status, 2);
}

// Memory running out is said as such, with status 1, never a crash: here
// an address space too small to read the file into.
TEST_F(CompoundsCommand, RunningOutOfMemoryIsSaidNotACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
#endif
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  // The input grows to 12 MiB, while the child may add only 4 MiB to its address space, so the
  // file cannot be held in memory there.
  std::string rows = "name\n";
  while (rows.size() < (12u << 20)) rows += "a\n";
  writeFile("big.csv", rows);
  // A forked child inherits the parent's memory. Were this buffer kept, the child's allocator
  // might reuse it for the file without needing new address space, and the limit would not be met.
  rows.clear();
  rows.shrink_to_fit();
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    long pages = 0;
    // The first number in statm is the process's total size in pages. The limit has to start from
    // it, because RLIMIT_AS counts what is already mapped as well.
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
      std::fclose(statm);
    }
    // Status 77 tells the parent that the size could not be learned, which it turns into a skip.
    // _exit leaves without running the exit handlers inherited from the test program.
    if (pages == 0) ::_exit(77);
    const rlim_t limit =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (4u << 20);
    const struct rlimit space { .rlim_cur = limit, .rlim_max = RLIM_INFINITY };
    ::setrlimit(RLIMIT_AS, &space);
    // Assertions made in the child would not reach the parent's results, so the status and the
    // error text go through the pipe and are checked there.
    const CommandRun r = runCommand({"compounds", "import", "big.csv"});
    const std::string said = std::to_string(r.status) + " " + r.err;
    (void)!::write(report[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(report[1]);
  // The parent has closed its own writing end, so read returns 0 instead of waiting for ever if
  // the child dies before it reports. A failed read gives -1, which max turns into an empty
  // string.
  std::string said(256, '\0');
  said.resize(
      static_cast<std::size_t>(std::max<ssize_t>(0, ::read(report[0], said.data(), said.size()))));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no /proc/self/statm here";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(said, "1 titralon: out of memory\n");
  EXPECT_FALSE(std::filesystem::exists("1.cpd"));
}

// An import that fails at a later file takes back the files it saved
// before, so that running it again after the fault adds every row once.
TEST_F(CompoundsCommand, AnImportSavesEveryFileOrNone) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  struct Case {
    const char* what;
    void (*fault)();
    std::string error;
  };
  const Case cases[] = {
      {"another program saving the second file", [] {},
       "2.cpd could not be written: another program is saving it (nothing of the import was "
       "kept)"},
      {"the third file unreadable", [] { std::filesystem::create_directory("3.cpd"); },
       "Cannot read 3.cpd: Is a directory (nothing of the import was kept)"},
  };
  // The four rows need three files: w and x fill 1.cpd from 58 to 60, y fills 2.cpd from 59 to 60,
  // and z starts 3.cpd. Either fault therefore strikes after an earlier file has had rows to take.
  const std::string first = fileOf(numberedNames("a", 58));
  const std::string second = fileOf(numberedNames("b", 59));
  writeFile("in.csv", "name\nw\nx\ny\nz\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("1.cpd", first);
    writeFile("2.cpd", second);
    std::filesystem::remove_all("3.cpd");
    c.fault();
    std::optional<Holder> holder;
    // The locking case has an empty fault because the holder must live through the import, longer
    // than a call to fault would. The absence of 3.cpd tells the two cases apart.
    if (!std::filesystem::exists("3.cpd")) holder.emplace([] { new FileLock("2.cpd"); });
    const CommandRun r =
        runCommand({"--json", "compounds", "import", "--lock-timeout", "0.2", "in.csv"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, R"({"file":"in.csv","error":")" + c.error + "\"}\n");
    // Both files must equal their starting bytes, including 1.cpd, whose two new rows fitted
    // without trouble.
    EXPECT_EQ(readFile("1.cpd"), first);
    EXPECT_EQ(readFile("2.cpd"), second);
    // The holder has to end before the next case writes 2.cpd again.
    holder.reset();
  }
  // Once the fault is gone, the rows go in once.
  std::filesystem::remove_all("3.cpd");
  const CommandRun r = runCommand({"--tsv", "compounds", "import", "in.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Had a failed attempt kept any rows, these counts would be higher: 58 + 2, 59 + 1 and a single
  // compound in the third file.
  for (const auto& [name, count] : {std::pair{"1.cpd", 60}, {"2.cpd", 60}, {"3.cpd", 1}}) {
    compounds::CompoundsFile f(name);
    ASSERT_EQ(f.loadFile(), compounds::LoadResult::Loaded) << name;
    EXPECT_EQ(f.count(), count) << name;
  }
}

// The command line cleans up the folder it writes as the program does at
// its start: a temporary file a killed save left goes, one that a save in
// progress holds stays.
TEST_F(CompoundsCommand, AnImportRemovesStaleTemporaryFilesOfTheFolder) {
  if (!childProcessesWork()) GTEST_SKIP() << kNeedsChildProcess;
  std::filesystem::create_directory("chain");
  // SIGKILL ends the child without running a destructor, so the temporary file of its unfinished
  // output stays in the folder with no living process behind it.
  const pid_t killed = ::fork();
  if (killed == 0) {
    OutputFile out("chain/a.txt");
    out.printAsIs("unfinished");
    ::raise(SIGKILL);
  }
  int status = 0;
  ::waitpid(killed, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The static pointer keeps this output file open after the function returns, as a save still in
  // progress would.
  Holder live{[] {
    static OutputFile* out = new OutputFile("chain/b.txt");
    (void)out;
  }};
  const auto temporaries = [] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("chain"))
      n += e.path().filename().string().starts_with(".titralon-") ? 1 : 0;
    return n;
  };
  // Both temporary files must be there first; otherwise finding one after the import would not
  // show that it removed anything.
  ASSERT_EQ(temporaries(), 2);
  writeFile("in.csv", "name\nwater\n");
  EXPECT_EQ(runCommand({"compounds", "import", "in.csv", "chain"}).status, 0);
  EXPECT_EQ(temporaries(), 1);
}

// A compound's text that would retitle or clear a terminal reaches no
// terminal raw, from any command: plain output and error lines show the
// controls' pictures, TSV escapes them.
TEST_F(CompoundsCommand, ControlBytesInFieldsAndInputsAreShownNotSent) {
  writeFile("1.cpd", compoundLines(fieldsWith(kAceticAcid, {{1, "acid\x1b]0;owned\x07\x1b[2J"}})));
  // The pictures are U+241B for escape and U+2407 for bell, three bytes each in UTF-8. The
  // printable rest of the sequence, such as [2J, stays readable.
  const std::string pictures = "acid\xe2\x90\x9b]0;owned\xe2\x90\x87\xe2\x90\x9b[2J";
  const CommandRun plain = runCommand({"compounds", "search", "acid"});
  EXPECT_NE(plain.out.find("name:          " + pictures + "\n"), std::string::npos) << plain.out;
  const CommandRun tsv = runCommand({"--tsv", "compounds", "export"});
  // In TSV the escape byte becomes the four characters \x1b, so a program reading the table can
  // still tell which byte the field held.
  EXPECT_NE(tsv.out.find("\tacid\\x1b]0;owned\\x07\\x1b[2J\t"), std::string::npos) << tsv.out;
  for (const CommandRun& r : {plain, tsv, runCommand({"convert", "-"}, "1 \x1b[2J kJ\n"),
                              runCommand({"mass", "-"}, "H2O\x1b[2J\n")}) {
    for (const std::string* text : {&r.out, &r.err})
      EXPECT_EQ(text->find('\x1b'), std::string::npos) << *text;
  }
  // The absence of a raw escape would also hold if the text were dropped, so this checks that the
  // error line still shows what was typed.
  EXPECT_NE(runCommand({"convert", "-"}, "1 \x1b[2J kJ\n").err.find("\xe2\x90\x9b[2J"),
            std::string::npos);
}

// Cells a spreadsheet would take for a formula get an apostrophe before
// them; numbers do not. The import takes that one apostrophe away, so an
// export, an import and an export give the same bytes.
TEST_F(CompoundsCommand, CsvCellsThatLookLikeFormulasAreGuardedAndComeBackAsTheyWere) {
  struct Cell {
    const char* field;
    const char* written;
  };
  // A leading sign alone does not decide it: -114 and +1.5E3 read as numbers and stay bare, while
  // +add and a lone - are guarded. '=already gains a second apostrophe so that the import can take
  // one off, but 'plain gains none and must keep its own.
  const Cell cells[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"-114", "-114"},
      {"+1.5E3", "+1.5E3"},
      {"+add", "'+add"},
      {"-", "'-"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tindented", "'\tindented"},
      {"'=already", "''=already"},
      {"'plain", "'plain"},
      {"plain", "plain"},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.field);
    std::filesystem::remove_all("copy");
    writeFile("1.cpd", compoundLines(fieldsWith(kAceticAcid, {{1, c.field}})));
    const CommandRun first = runCommand({"compounds", "export", "--csv"});
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(linesOf(first.out).at(1).rfind("1.cpd,1," + std::string(c.written) + ",", 0), 0u)
        << linesOf(first.out).at(1);
    writeFile("table.csv", first.out);
    std::filesystem::create_directory("copy");
    ASSERT_EQ(runCommand({"compounds", "import", "table.csv", "copy"}).status, 0);
    // The copied file is compared with the original, because two equal exports alone would not
    // show that the apostrophe was taken off before saving.
    EXPECT_EQ(readFile("copy/1.cpd"), readFile("1.cpd"));
    EXPECT_EQ(runCommand({"compounds", "export", "--csv", "copy"}).out, first.out);
  }
}

TEST_F(CompoundsCommand, SearchFindsTheTextInAnyFieldCaseCountingThroughTheChain) {
  std::vector<std::string> sixty;
  // The seventh compound is acetone, so one match lies in the middle of the full first file and
  // the others in the second.
  for (int i = 1; i <= 60; ++i) sixty.push_back(i == 7 ? "acetone" : "c" + std::to_string(i));
  writeFile("1.cpd", fileOf(sixty));
  writeFile("2.cpd", compoundLines(kAceticAcid) +
                         compoundLines(fieldsWith(kAceticAcid, {{1, "x"}, {11, "ACETIC"}})));
  // The second compound of 2.cpd has ACETIC in field 11 and x for its name. The search acet
  // therefore misses it, ACETIC finds only it, and Acetic matches nothing, which still ends with
  // status 0.
  struct Case {
    std::string_view text;
    std::vector<std::string> found;  // file and number
  } cases[] = {
      {"acet", {"1.cpd\t7", "2.cpd\t1"}},  {"ACETIC", {"2.cpd\t2"}},        {"Acetic", {}},
      {"1.049", {"2.cpd\t1", "2.cpd\t2"}}, {"c59 field 15", {"1.cpd\t59"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandRun r = runCommand({"--tsv", "compounds", "search", c.text});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> lines = linesOf(r.out);
    std::vector<std::string> found;
    for (std::size_t i = 1; i < lines.size(); ++i)
      found.push_back(lines[i].substr(0, lines[i].find('\t', 6)));
    EXPECT_EQ(found, c.found);
  }
}

TEST_F(CompoundsCommand, UsageErrors) {
  // These are a missing subcommand, two missing arguments, an unknown subcommand, and two output
  // forms asked for at once; each gives status 2 and the usage text.
  for (auto args : {std::initializer_list<std::string_view>{"compounds"},
                    {"compounds", "import"},
                    {"compounds", "search"},
                    {"compounds", "sort"},
                    {"--tsv", "compounds", "export", "--csv"}}) {
    const CommandRun r = runCommand(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Usage: titralon"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace titralon::test
