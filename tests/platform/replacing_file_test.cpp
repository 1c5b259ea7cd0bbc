/*
 * Checks output that is written under a hidden name beside its target and takes the target's name
 * only on Commit. The tests write through file(), then commit or let the object go out of scope,
 * and look at what the folder holds. Permissions, hidden names and error texts are checked too,
 * partly together with TemporaryFile.
 */
#include "platform/replacing_file.h"

#include <stdio.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <regex>

#include "platform/temp_files.h"
#include "platform/temporary_names.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The mask drops the file type bits and keeps the permissions and the three special bits.
unsigned ModeOf(const std::string& path) {
  struct stat info;
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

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
  // The mode set on the earlier file carries over to the one that replaces it.
  EXPECT_EQ(ModeOf(dir / "out.csv"), 0640u);
}

TEST(ReplacingFile, LeavesTheEarlierFileAndNoTemporaryWhenNotCommitted) {
  TempDir dir;
  WriteFile(dir / "out.csv", "earlier");
  {
    ReplacingFile output(dir / "out.csv");
    output.file().Write("half of it");
  }
  // Leaving the block without Commit destroys the object, and its temporary file goes with it.
  EXPECT_EQ(ReadFile(dir / "out.csv"), "earlier");
  EXPECT_EQ(ListFolder(dir.path()), "out.csv");
}

TEST(ReplacingFile, TheHiddenNameKeepsTheShapeTheFinderKnows) {
  TempDir dir;
  // A long name is cut to 200 characters, which makes 1 + 200 + 3 + 6 = 210. Uncut, 250 characters
  // would give 260, over the usual limit of 255 for a file name.
  const std::regex shape(R"(\.(out\.csv|x{200})\.QM[A-Za-z0-9]{6})");
  for (const std::string& name : {std::string("out.csv"), std::string(250, 'x')}) {
    ReplacingFile output(dir / name);
    const std::string hidden = output.temporary_path().substr(dir.path().size() + 1);
    EXPECT_TRUE(std::regex_match(hidden, shape)) << hidden;
    EXPECT_TRUE(IsHiddenOutputName(hidden)) << hidden;
  }
  TemporaryFile run(dir.path(), kSortRunPrefix);
  EXPECT_TRUE(IsSortRunName(run.path().substr(dir.path().size() + 1))) << run.path();
}

TEST(ReplacingFile, ACommitNeverRenamesAFileSomeoneElsePutInItsPlace) {
  TempDir dir;
  WriteFile(dir / "out.csv", "earlier");
  std::string hidden;
  {
    ReplacingFile output(dir / "out.csv");
    output.file().Write("all of ours");
    hidden = output.temporary_path();
    // Another run, rewriting what it took for an input, commits over our name.
    WriteFile(dir / "theirs", "a part of ours");
    // The hidden name now leads to a different file, so the name alone no longer shows that the
    // file is the one written through `output`.
    ASSERT_EQ(::rename((dir / "theirs").c_str(), hidden.c_str()), 0);
    try {
      output.Commit();
      FAIL() << "committed a file it did not write";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), dir / "out.csv");
      EXPECT_EQ(std::string(error.what()),
                "\"" + (dir / "out.csv") + "\" was not written: another program replaced its " +
                    "temporary file \"" + hidden + "\" while it was being written.");
    }
  }
  EXPECT_EQ(ReadFile(dir / "out.csv"), "earlier");
  // What the other run put there is not ours to remove either.
  EXPECT_EQ(ReadFile(hidden), "a part of ours");
}

TEST(ReplacingFile, NewFilesFollowTheUmaskAndRunFilesStayPrivate) {
  TempDir dir;
  const mode_t previous = ::umask(0);
  // A new output gets 0666 less the umask: with 027 that leaves 0640.
  for (const auto& [umask, expected] : {std::pair{022u, 0644u}, {027u, 0640u}, {0u, 0666u}}) {
    ::umask(umask);
    {
      ReplacingFile output(dir / "new.csv");
      output.Commit();
    }
    // The file is removed right after this check, because an existing one would pass its mode on
    // to the next round.
    EXPECT_EQ(ModeOf(dir / "new.csv"), expected) << umask;
    ::unlink((dir / "new.csv").c_str());
    TemporaryFile run(dir.path(), "QM");
    EXPECT_EQ(ModeOf(run.path()), 0600u) << umask;
  }
  ::umask(previous);
}

TEST(ReplacingFile, ErrorsNameTheTargetAndTheirCause) {
  TempDir dir;
  try {
    // The missing folder already shows in the constructor, and the error names the target, not the
    // hidden file.
    ReplacingFile output(dir / "missing/out.csv");
    FAIL() << "created a file in a missing folder";
  } catch (const FileError& error) {
    EXPECT_EQ(error.cause(), FileErrorCause::kNotFound);
    EXPECT_EQ(error.path(), dir / "missing/out.csv");
  }
  ::mkdir((dir / "folder").c_str(), 0777);
  {
    // A folder as target is not noticed here, only when Commit tries to replace it.
    ReplacingFile over_folder(dir / "folder");
    try {
      over_folder.Commit();
      FAIL() << "replaced a folder";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "\"" + (dir / "folder") + "\" is a folder, not a file.");
    }
  }
  // The failed commit must not leave its temporary file behind either.
  EXPECT_EQ(ListFolder(dir.path()), "folder");
}

}  // namespace
}  // namespace qm
