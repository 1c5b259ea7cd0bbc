#include "platform/replacing_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(ReplacingFile, AppearsOnlyWhenCommitted) {
  TempDir dir;
  WriteFile(dir / "out.csv", "earlier");
  ::chmod((dir / "out.csv").c_str(), 0640);
  {
    ReplacingFile output(dir / "out.csv");
    output.file().Write("new content");
    EXPECT_EQ(ReadFile(dir / "out.csv"), "earlier");
    output.Commit();
  }
  EXPECT_EQ(ReadFile(dir / "out.csv"), "new content");
  EXPECT_EQ(ListFolder(dir.path()), "out.csv");
  struct stat info;
  ASSERT_EQ(::stat((dir / "out.csv").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ReplacingFile, LeavesTheEarlierFileAndNoTemporaryWhenNotCommitted) {
  TempDir dir;
  WriteFile(dir / "out.csv", "earlier");
  {
    ReplacingFile output(dir / "out.csv");
    output.file().Write("half of it");
  }
  EXPECT_EQ(ReadFile(dir / "out.csv"), "earlier");
  EXPECT_EQ(ListFolder(dir.path()), "out.csv");
}

TEST(ReplacingFile, ErrorsNameTheTarget) {
  TempDir dir;
  try {
    ReplacingFile output(dir / "missing/out.csv");
    FAIL() << "created a file in a missing folder";
  } catch (const FileError& error) {
    EXPECT_EQ(error.cause(), FileErrorCause::kNotFound);
    EXPECT_EQ(error.path(), dir / "missing/out.csv");
  }
  ::mkdir((dir / "folder").c_str(), 0777);
  {
    ReplacingFile over_folder(dir / "folder");
    EXPECT_THROW(over_folder.Commit(), FileError);
  }
  EXPECT_EQ(ListFolder(dir.path()), "folder");
}

}  // namespace
}  // namespace qm
