/*
 * Checks settings that are read and written by section and name. Each test installs a
 * MemoryProfileStore for its scope, and the free Get and Write functions then act on that store
 * without being handed it.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Profile, YieldsDefaultsUntilAValueIsWritten) {
  MemoryProfileStore store;
  ScopedProfileStore installed(store);
  EXPECT_EQ(GetProfileString("Settings", "Last Script", "none"), "none");
  EXPECT_EQ(GetProfileInt("Flags", "UNIX RegExp", 0), 0);
  WriteProfileString("Settings", "Last Script", "/a/b.qmj");
  WriteProfileInt("Flags", "UNIX RegExp", 1);
  EXPECT_EQ(GetProfileString("Settings", "Last Script", "none"), "/a/b.qmj");
  EXPECT_EQ(GetProfileInt("Flags", "UNIX RegExp", 0), 1);
  // Sections keep their names apart.
  EXPECT_EQ(GetProfileInt("Settings", "UNIX RegExp", 7), 7);
}

TEST(Profile, ReadsATextThatIsNoNumberAsTheDefault) {
  MemoryProfileStore store;
  ScopedProfileStore installed(store);
  WriteProfileString("Settings", "Num Files Saved", "five");
  // Writing accepts the text as it is; reading it as a number falls back to the caller's default.
  EXPECT_EQ(GetProfileInt("Settings", "Num Files Saved", 5), 5);
  WriteProfileInt("Settings", "Num Files Saved", -3);
  EXPECT_EQ(GetProfileInt("Settings", "Num Files Saved", 5), -3);
}

TEST(Profile, RestoresThePreviousStore) {
  MemoryProfileStore outer;
  ScopedProfileStore outer_installed(outer);
  WriteProfileInt("Flags", "UNIX RegExp", 1);
  {
    MemoryProfileStore inner;
    ScopedProfileStore inner_installed(inner);
    // The inner store starts empty, so this 0 is the default, not a value from `outer`.
    EXPECT_EQ(GetProfileInt("Flags", "UNIX RegExp", 0), 0);
  }
  EXPECT_EQ(GetProfileInt("Flags", "UNIX RegExp", 0), 1);
}

}  // namespace
}  // namespace qm
