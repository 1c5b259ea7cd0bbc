/*
 * Pins the text behind each listed resource id, so that a changed or dropped string fails here,
 * and checks that the table itself runs in strictly rising id order. Two tests go through
 * LoadString, as a caller would; the order test walks res::kStringTable directly.
 */
#include "res/string_table.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/resources.h"

namespace qm {
namespace {

TEST(StringTable, HoldsEveryQuotedText) {
  const struct {
    int id;
    std::string text;
  } cases[] = {
      {103, "Quillmere"},
      {2000, "Please enter (or drop) a file name"},
      {2002, "Invalid Column"},
      {2003, "The output definition is empty: add a column or a text."},
      {2004, "The delimiter is one character, or one escape such as \\t."},
      {2149, "Script Files|*.qmj|All Files|*.*||"},
      {3000, "Column %d"},
      {3001, "Processing"},
      {3002, "Sorted file was written to :\n"},
      {3003, "File %s exists\nWould you like to overwrite it?"},
      {3004, "Please enter a fill character or string"},
      {3010, ", number"},
      {3011, ", text"},
      {3012, "Auto"},
      {3013, "Number"},
      {3014, "Text"},
      {3016, "Select Path"},
      {3200, "Memory: "},
      {3201, "Free disk space: "},
      {3202, "unknown"},
      {57344, "Quillmere"},
  };
  // The id is streamed because all rows share this line: without it a failure would not name the
  // row.
  for (const auto& c : cases) EXPECT_EQ(LoadString(c.id), c.text) << c.id;
}

// Strictly ascending ids appear once each: a repeated id would hide its
// second text behind the first.
TEST(StringTable, IdsAscendStrictly) {
  // Starting at 0 also demands that the first id be positive.
  int previous = 0;
  for (const res::StringEntry& entry : res::kStringTable) {
    EXPECT_GT(entry.id, previous) << entry.id;
    previous = entry.id;
  }
}

TEST(StringTable, UnknownIdGivesEmptyText) {
  EXPECT_EQ(LoadString(9999), "");
}

}  // namespace
}  // namespace qm
