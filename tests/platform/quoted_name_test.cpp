/*
 * Checks that a name is shown in double quotes with control bytes spelled out, as \t or \x1b,
 * while spaces and UTF-8 bytes pass unchanged.
 */
#include "platform/quoted_name.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(QuotedNameTest, EscapesControlBytesOnly) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"/data/a b.csv", "\"/data/a b.csv\""},
      {"x\x1b[2Jy", "\"x\\x1b[2Jy\""},
      {"a\tb\nc\rd", "\"a\\tb\\nc\\rd\""},
      {"\x7f\x01", "\"\\x7f\\x01\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 stays as it is
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedName(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace qm
