#include "files/file_finder.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

class FileFinderTest : public ::testing::Test {
 protected:
  FileFinderTest() {
    for (const char* folder : {"sub", "sub/deep", "a-sub", ".cache", "other"}) {
      CreateFolder(dir_ / folder);
    }
    for (const char* file : {"b.txt", "a.TXT", "c.bak", "README", "notes.html", "a b.txt",
                             "\xc3\xa9t\xc3\xa9.txt", "sub/x.txt", "sub/deep/y.txt", "a-sub/z.txt",
                             ".cache/hidden.txt", "other/w.csv", "x.log"}) {
      WriteFile(dir_ / file, "12345");
    }
  }

  // The paths found, relative to the folder, separated by blanks.
  std::string Find(const std::string& masks, bool recurse = false) {
    const std::int32_t count = finder_.Search(dir_.path() + "/", masks, recurse);
    std::string found;
    std::string path;
    for (finder_.NextFile(path); !path.empty(); finder_.NextFile(path)) {
      found += (found.empty() ? "" : "|") + path.substr(dir_.path().size() + 1);
    }
    EXPECT_EQ(count, finder_.FileCount());
    return found;
  }

  TempDir dir_;
  FileFinder finder_;
};

TEST_F(FileFinderTest, SelectsByTheLastMatchingMask) {
  EXPECT_EQ(Find("*.txt"), "a b.txt|a.TXT|b.txt|\xc3\xa9t\xc3\xa9.txt");
  EXPECT_EQ(Find("~*.bak;*.*"),
            "README|a b.txt|a.TXT|b.txt|c.bak|notes.html|x.log|\xc3\xa9t\xc3\xa9.txt");
  EXPECT_EQ(Find("*.*;~*.bak"),
            "README|a b.txt|a.TXT|b.txt|notes.html|x.log|\xc3\xa9t\xc3\xa9.txt");
  EXPECT_EQ(Find("*.txt;b*"), "a b.txt|a.TXT|b.txt|\xc3\xa9t\xc3\xa9.txt");  // listed once
  EXPECT_EQ(Find("~*.tmp"), "");
  EXPECT_EQ(Find(";;*.bak;"), "c.bak");
  EXPECT_EQ(Find("*.bak; ~*.bak"), "c.bak");  // a blank before "~": an include mask
  EXPECT_EQ(Find("~"), "");
}

TEST_F(FileFinderTest, WidensAnExtensionAlone) {
  EXPECT_EQ(Find("bak"), "c.bak");
  EXPECT_EQ(Find(".log"), "x.log");
  EXPECT_EQ(Find("html"), "");  // four letters are a name, not an extension
  EXPECT_EQ(Find("*"), "README|a b.txt|a.TXT|b.txt|c.bak|notes.html|x.log|\xc3\xa9t\xc3\xa9.txt");
}

TEST_F(FileFinderTest, WalksFilesBeforeSubfoldersAndSkipsDotFolders) {
  EXPECT_EQ(Find("*.txt", true),
            "a b.txt|a.TXT|b.txt|\xc3\xa9t\xc3\xa9.txt|a-sub/z.txt|sub/x.txt|sub/deep/y.txt");
  EXPECT_EQ(Find("sub/*.txt", true), "sub/x.txt");
  EXPECT_EQ(Find("*/sub/*/*.txt", true), "sub/x.txt|sub/deep/y.txt");
}

TEST_F(FileFinderTest, SumsTheSizesOfTheSelectedFiles) {
  Find("*.txt;*.bak");
  EXPECT_EQ(finder_.TotalBytes(), 25u);
  Find("*.txt", true);  // seven files in four folders
  EXPECT_EQ(finder_.TotalBytes(), 35u);
  // Above 4 GB, with sparse files.
  TempDir big;
  for (const char* name : {"1.dat", "2.dat"}) {
    const int descriptor = ::open((big / name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::ftruncate(descriptor, std::int64_t{3} << 30), 0);
    ::close(descriptor);
  }
  EXPECT_EQ(finder_.Search(big.path() + "/", "*.dat", false), 2);
  EXPECT_EQ(finder_.TotalBytes(), std::uint64_t{6} << 30);
}

TEST_F(FileFinderTest, AMissingFolderSelectsNothing) {
  EXPECT_EQ(finder_.Search(dir_ / "missing/", "*.*", true), 0);
  EXPECT_EQ(finder_.TotalBytes(), 0u);
}

TEST_F(FileFinderTest, HandsOutPathsOnceAndEmptyAfterwards) {
  std::string path = "stale";
  FileFinder never_searched;
  never_searched.NextFile(path);
  EXPECT_EQ(path, "");

  EXPECT_EQ(Find("b.txt"), "b.txt");
  finder_.NextFile(path);
  EXPECT_EQ(path, "");
  finder_.Rewind();
  finder_.NextFile(path);
  EXPECT_EQ(path, dir_ / "b.txt");
  finder_.Clear();
  EXPECT_EQ(finder_.FileCount(), 0);
  finder_.NextFile(path);
  EXPECT_EQ(path, "");
}

TEST_F(FileFinderTest, ALinkLoopIsWalkedOnce) {
  ASSERT_EQ(::symlink("..", (dir_ / "sub/up").c_str()), 0);
  ASSERT_EQ(::symlink("../sub", (dir_ / "other/sub-again").c_str()), 0);
  // other/ comes before sub/, so the folder is walked where the link reaches
  // it first, and only there.
  EXPECT_EQ(Find("x.txt;y.txt", true), "other/sub-again/x.txt|other/sub-again/deep/y.txt");
}

}  // namespace
}  // namespace qm
