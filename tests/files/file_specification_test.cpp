/*
 * Checks how a file specification is split into the folder to search and the masks to apply in it,
 * and when a mask counts as given.
 */
#include "files/file_specification.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct DivideCase {
  const char* specification;
  const char* directory;
  const char* masks;
  const char* before_split;
};

TEST(DivideFileSpecification, Table) {
  const DivideCase cases[] = {
      {"/data/*.txt", "/data/", "*.txt", "/data"},
      {"/data/*.txt;*.csv;~old*", "/data/", "*.txt;*.csv;~old*", "/data"},
      {"/data/txt", "/data/", "txt", "/data"},
      {"/data;sub/*.csv", "/data/", "sub/*.csv", "/data"},
      {"/*.txt", "/", "*.txt", ""},
      {"data/*.txt", "data/", "*.txt", "data"},
      {"/data//a.csv", "/data/", "a.csv", "/data/"},
      {"/data/", "/data/", "", "/data"},
      // Without a folder, or with an empty one, the current folder is meant.
      {"*.txt", "", "*.txt", "."},
      {"orders.csv;*.txt", "", "orders.csv;*.txt", "."},
      {";sub/*.csv", "", "sub/*.csv", ""},
      {";/x", "", "/x", ""},
      {"", "", "", "."},
  };
  for (const DivideCase& c : cases) {
    const DividedSpecification divided = DivideFileSpecification(c.specification);
    EXPECT_EQ(divided.directory, c.directory) << c.specification;
    EXPECT_EQ(divided.masks, c.masks) << c.specification;
    EXPECT_EQ(divided.before_split, c.before_split) << c.specification;
  }
}

TEST(DivideFileSpecification, TellsAFolderWithoutAMask) {
  for (const char* specification : {"/data/", "/data/;", "/data/;;", "", ";"}) {
    EXPECT_FALSE(DivideFileSpecification(specification).HasMask()) << specification;
  }
  // An exclusion alone counts as a mask, and so does a single blank; empty entries between
  // semicolons do not.
  for (const char* specification : {"/data/a", "/data/;~*.bak", "a", "/data/ "}) {
    EXPECT_TRUE(DivideFileSpecification(specification).HasMask()) << specification;
  }
}

}  // namespace
}  // namespace qm
