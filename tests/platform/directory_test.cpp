/*
 * Builds small trees of files, folders and symbolic links in a TempDir and checks what the folder
 * functions report about them. Listings are checked for order, link handling and failure state,
 * and identities for equality when two paths reach one folder. Each test makes its own tree, so
 * none depends on another.
 */
#include "platform/directory.h"

#include <limits.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(FolderListing, SortsByBytesAndFollowsLinks) {
  TempDir dir;
  for (const char* name : {"b.txt", "B.txt", "a b.txt", "\xc3\xa9.txt", ".hidden"}) {
    WriteFile(dir / name, "12345");
  }
  ASSERT_TRUE(CreateFolder(dir / "sub"));
  ASSERT_EQ(::symlink("sub", (dir / "link-to-sub").c_str()), 0);
  ASSERT_EQ(::symlink("b.txt", (dir / "link-to-file").c_str()), 0);
  ASSERT_EQ(::symlink("gone", (dir / "dangling").c_str()), 0);

  const FolderListing listing(dir.path());
  ASSERT_TRUE(listing.is_open());
  std::string names;
  for (const DirectoryEntry& entry : listing.entries()) {
    names += entry.name + (entry.is_folder ? "/ " : " ");
  }
  // Bytes compare as unsigned, so 0xC3 sorts last and upper case precedes lower; the dangling link
  // is listed, but not as a folder.
  EXPECT_EQ(names,
            ".hidden B.txt a b.txt b.txt dangling link-to-file link-to-sub/ sub/ \xc3\xa9.txt ");
  const OpenFolder folder(dir.path());
  EXPECT_EQ(folder.FileSize("link-to-file"), 5u);
  EXPECT_EQ(folder.FileSize("dangling"), 0u);
}

TEST(FolderListing, AMissingFolderHasNoEntries) {
  TempDir dir;
  const FolderListing listing(dir / "missing");
  EXPECT_FALSE(listing.is_open());
  EXPECT_FALSE(listing.too_long());
  EXPECT_TRUE(listing.entries().empty());
}

TEST(FolderListing, TellsAPathTooLongForTheSystem) {
  TempDir dir;
  // One byte more than a single name may have.
  const FolderListing long_name(dir / std::string(NAME_MAX + 1, 'n'));
  EXPECT_FALSE(long_name.is_open());
  EXPECT_TRUE(long_name.too_long());
  // PATH_MAX counts the terminating null, so this many slashes is already one too many.
  EXPECT_TRUE(FolderListing(std::string(PATH_MAX, '/')).too_long());
}

TEST(FolderListing, TellsAFolderReachedThroughALink) {
  TempDir dir;
  ASSERT_TRUE(CreateFolder(dir / "sub"));
  // The target resolves from the folder holding the link, so sub/up leads back to dir itself.
  ASSERT_EQ(::symlink("..", (dir / "sub/up").c_str()), 0);
  EXPECT_EQ(FolderListing(dir.path()).identity(), FolderListing(dir / "sub/up").identity());
  EXPECT_NE(FolderListing(dir.path()).identity(), FolderListing(dir / "sub").identity());

  EXPECT_EQ(IdentityOfFolder(dir / "sub/up/"), FolderListing(dir.path()).identity());
  WriteFile(dir / "file", "");
  for (const std::string& none : {dir / "file", dir / "missing", std::string()}) {
    EXPECT_EQ(IdentityOfFolder(none), std::nullopt) << none;
  }
}

}  // namespace
}  // namespace qm
