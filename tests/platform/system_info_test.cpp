/*
 * Checks the measuring of memory and disk space, the search for the nearest existing folder and
 * the wording of byte sizes. Measured amounts differ between machines, so those tests ask only
 * whether there is a result; the other two compare with fixed tables.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

TEST(SystemInfo, MeasuresMemoryAndFreeSpace) {
  TempDir dir;
  EXPECT_GT(TotalPhysicalMemory().value_or(0), 0u);
  EXPECT_TRUE(FreeDiskSpace(dir.path()).has_value());
  EXPECT_TRUE(FreeDiskSpace(dir / "not/made/yet").has_value());
  // Nothing of that name can be looked at, so nothing is measured.
  EXPECT_FALSE(FreeDiskSpace("/" + std::string(5000, 'a')).has_value());
}

TEST(SystemInfo, AMissingFolderIsMeasuredAtItsNearestExistingParent) {
  TempDir dir;
  ASSERT_TRUE(CreateFolder(dir / "out"));
  WriteFile(dir / "file", "");
  // An existing path comes back unchanged, even with its trailing slash. Otherwise parts are
  // dropped from the end until one exists, and a relative path that runs out of parts gives ".".
  const struct {
    std::string folder;
    std::string measured;
  } cases[] = {
      {dir / "out", dir / "out"},
      {dir / "out/", dir / "out/"},
      {dir / "out/a/b/", dir / "out"},
      {dir / "file/sub", dir / "file"},  // a file on the way still names its file system
      {"/no-such-folder-here/x", "/"},
      {"", "."},
      {"no-such-relative-folder/x", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestExistingFolder(c.folder), c.measured) << c.folder;
}

TEST(SystemInfo, SizesReadInTheLargestUnitBelow1024) {
  // Each unit is 1024 of the one before: 16'700'000'000 / 1024^3 is about 15.55, shown as 15.6 GB.
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {1048575, "1.0 MB"},  // 1023.999 KB would read 1024.0 KB
      {16'700'000'000, "15.6 GB"},
      {129'285'886'771, "120.4 GB"},
      {UINT64_MAX, "16.0 EB"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace qm
