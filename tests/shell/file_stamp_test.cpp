// SPDX-License-Identifier: MIT
// Tests of file stamps: what a file held, to see whether it changed.
#include "shell/file_stamp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/working_folder.h"

namespace titralon::test {
namespace {

class FileStampTest : public InTemporaryFolder {};

TEST_F(FileStampTest, TellsEveryChangeOfTheBytes) {
  EXPECT_EQ(stampOf("none"), FileStamp{});
  writeFile("a", "12\r\n");
  const FileStamp a = stampOf("a");
  EXPECT_TRUE(a.exists && a.readable);
  EXPECT_EQ(a.size, 4u);
  // The stamp of a save, from the bytes it writes, is the stamp of the file.
  EXPECT_EQ(stampOfBytes("12\r\n"), a);
  writeFile("a", "13\r\n");  // same size, other bytes
  EXPECT_NE(stampOf("a"), a);
  writeFile("a", "");
  EXPECT_EQ(stampOf("a"), stampOfBytes(""));
}

// Neither is read: a FIFO with no writer would block an open for reading.
TEST_F(FileStampTest, AFolderOrAFifoExistsButIsNotRead) {
  std::filesystem::create_directory("folder");
  const FileStamp folder = stampOf("folder");
  EXPECT_TRUE(folder.exists);
  EXPECT_FALSE(folder.readable);
  if (::mkfifo("fifo", 0600) != 0) GTEST_SKIP() << "this runtime makes no FIFO";
  const FileStamp fifo = stampOf("fifo");
  EXPECT_TRUE(fifo.exists);
  EXPECT_FALSE(fifo.readable);
}

}  // namespace
}  // namespace titralon::test
