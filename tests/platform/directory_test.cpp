#include "platform/directory.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(ListDirectory, SortsByBytesAndFollowsLinks) {
  TempDir dir;
  for (const char* name : {"b.txt", "B.txt", "a b.txt", "\xc3\xa9.txt", ".hidden"}) {
    WriteFile(dir / name, "12345");
  }
  ASSERT_TRUE(CreateFolder(dir / "sub"));
  ASSERT_EQ(::symlink("sub", (dir / "link-to-sub").c_str()), 0);
  ASSERT_EQ(::symlink("b.txt", (dir / "link-to-file").c_str()), 0);
  ASSERT_EQ(::symlink("gone", (dir / "dangling").c_str()), 0);

  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(ListDirectory(dir.path(), entries));
  std::string listing;
  for (const DirectoryEntry& entry : entries) {
    listing += entry.name + (entry.is_folder ? "/ " : " ");
  }
  EXPECT_EQ(listing, ".hidden B.txt a b.txt b.txt dangling link-to-file link-to-sub/ sub/ \xc3\xa9.txt ");
  EXPECT_EQ(FileSize(dir / "link-to-file"), 5u);
  EXPECT_EQ(FileSize(dir / "dangling"), 0u);
}

TEST(ListDirectory, AMissingFolderCannotBeListed) {
  TempDir dir;
  std::vector<DirectoryEntry> entries{{"left over", false}};
  EXPECT_FALSE(ListDirectory(dir / "missing", entries));
  EXPECT_TRUE(entries.empty());
}

TEST(IdentifyFolder, TellsAFolderReachedThroughALink) {
  TempDir dir;
  ASSERT_TRUE(CreateFolder(dir / "sub"));
  ASSERT_EQ(::symlink("..", (dir / "sub/up").c_str()), 0);
  FolderIdentity top, through_link;
  ASSERT_TRUE(IdentifyFolder(dir.path(), top));
  ASSERT_TRUE(IdentifyFolder(dir / "sub/up", through_link));
  EXPECT_EQ(top, through_link);
  EXPECT_FALSE(IdentifyFolder(dir / "none", top));
}

}  // namespace
}  // namespace qm
