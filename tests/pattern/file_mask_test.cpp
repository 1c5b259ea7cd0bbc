/*
 * Checks file masks against full paths, with and without a search root. With a root, the mask is
 * split at its last "/" into a directory part, matched below the root, and a name part; without
 * one it is a single pattern for the whole path. The constructor trims the mask string it is
 * given, so each test passes a named string.
 */
#include "pattern/file_mask.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct MaskCase {
  const char* mask;
  const char* path;
  bool matches;
};

// Masks matched against files below the search root /data/.
TEST(FileMask, Table) {
  const MaskCase cases[] = {
      {"*.txt", "/data/a.txt", true},
      {"*.txt", "/data/A.TXT", true},
      {"*.txt", "/data/a.txt.bak", false},
      {"*.txt", "/data/a.txt.txt", false},  // the first .TXT found ends before the name does
      {"*.*", "/data/README", true},
      {"*.", "/data/README", true},
      {"*.", "/data/a.b", false},
      // A mask without a "." takes a name without one as it stands, too.
      {"*z", "/data/abz", true},
      {"passwd", "/data/passwd", true},
      {"passwd", "/data/passwd.bak", false},
      {"sub/passwd", "/data/sub/passwd", true},
      // Wildcards take line breaks as they take any other byte of a name.
      {"*.csv", "/data/new\nline.csv", true},
      {"a?b", "/data/a\rb", true},
      {"a?c.*", "/data/abc.d", true},
      {"a?c.*", "/data/ac.d", false},
      {"*.c", "/data/a.cpp", false},
      {"  *.csv\t", "/data/x.csv", true},
      {"a b.*", "/data/a b.txt", true},
      {"a\\*.txt", "/data/a*.txt", true},
      {"a\\*.txt", "/data/ab.txt", false},
      {"\xc3\xa9*", "/data/\xc3\xa9t\xc3\xa9.txt", true},
      {"sub/*.csv", "/data/sub/x.csv", true},
      {"sub/*.csv", "/data/SUB/X.CSV", true},
      {"sub/*.csv", "/data/x.csv", false},
      {"sub/*.csv", "/data/other/sub/x.csv", false},
      {"*/sub/*.csv", "/data/other/sub/x.csv", true},
      {"*/sub/*.csv", "/data/sub/deeper/x.csv", false},
      {"*/sub/*/*.csv", "/data/other/sub/deeper/x.csv", true},
      {"sub/*/*.csv", "/data/sub/deeper/x.csv", true},
      {"sub/*/*.csv", "/data/x/sub/deeper/x.csv", false},
      {"sub/", "/data/sub/anything", true},
      {"/x.csv", "/data/x.csv", true},
      {"/x.csv", "/data/sub/x.csv", false},
  };
  const std::string root = "/data/";
  for (const MaskCase& c : cases) {
    std::string mask = c.mask;
    FileMask file_mask(mask, 1, &root);
    EXPECT_EQ(file_mask.Matches(c.path), c.matches) << c.mask << " on " << c.path;
  }
}

TEST(FileMask, SplitsTheDirectoryPart) {
  // The root has no "/" at its end here, unlike the one above; both forms have to work.
  const std::string root = "/data";
  std::string mask = " *\\?/sub/*/*.c ";
  FileMask file_mask(mask, 0, &root);
  EXPECT_EQ(mask, "*\\?/sub/*/*.c");  // trimmed in place
  EXPECT_EQ(file_mask.include, 0);
  EXPECT_EQ(file_mask.has_directory, 1);
  EXPECT_EQ(file_mask.star_prefix, 0);
  EXPECT_EQ(file_mask.star_suffix, 1);
  EXPECT_EQ(file_mask.name->head->any, 1);  // "*" over the any-byte set
  EXPECT_EQ(file_mask.name->tail->text, ".C");
  EXPECT_TRUE(file_mask.Matches("/data/*?/sub/x/y.c"));
  EXPECT_FALSE(file_mask.Matches("/data/ab/sub/x/y.c"));
}

TEST(FileMask, WithoutARootTheWholeMaskIsOnePattern) {
  std::string mask = "*.csv";
  FileMask file_mask(mask, 1, nullptr);
  EXPECT_EQ(file_mask.directory, nullptr);
  EXPECT_TRUE(file_mask.Matches("/any/where/x.csv"));
  // With no root the "*" also takes the folders and their slashes, and a name without a "." needs
  // no special form.
  std::string bare = "*me";
  EXPECT_TRUE(FileMask(bare, 1, nullptr).Matches("/any/where/README"));
}

}  // namespace
}  // namespace qm
