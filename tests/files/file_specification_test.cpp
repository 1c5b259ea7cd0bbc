#include "files/file_specification.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct DivideCase {
  const char* specification;
  bool split;
  const char* directory;
  const char* masks;
};

TEST(DivideFileSpecification, Table) {
  const DivideCase cases[] = {
      {"/data/*.txt", true, "/data/", "*.txt"},
      {"/data/*.txt;*.csv;~old*", true, "/data/", "*.txt;*.csv;~old*"},
      {"/data/txt", true, "/data/", "txt"},
      {"/data;sub/*.csv", true, "/data/", "sub/*.csv"},
      {"/*.txt", true, "/", "*.txt"},
      {"data/*.txt", true, "data/", "*.txt"},
      {"*.txt", false, "*.txt", ""},
      {";/x", true, "", "/x"},
      {"/data//a.csv", true, "/data/", "a.csv"},
  };
  for (const DivideCase& c : cases) {
    const DividedSpecification divided = DivideFileSpecification(c.specification);
    EXPECT_EQ(divided.has_split_point, c.split) << c.specification;
    EXPECT_EQ(divided.directory, c.directory) << c.specification;
    EXPECT_EQ(divided.masks, c.masks) << c.specification;
  }
}

}  // namespace
}  // namespace qm
