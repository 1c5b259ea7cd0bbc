/*
 * Checks how a profile, a text file of [section] headers with name=value lines below them, is
 * read, searched, changed and written. The fixture's Load goes through a real file in a temporary
 * folder, and a second Load in one test replaces what the first one read. Value looks entries up
 * without creating sections, and reporter_ collects the messages, so a test can tell a silent
 * failure from a reported one.
 */
#include "script/profile_file.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class ProfileFileTest : public ::testing::Test {
 protected:
  ProfileFileTest() : scope_(reporter_) {}

  // Loads `content` into profile_.
  bool Load(const std::string& content) {
    WriteFile(dir_ / "p.qmj", content);
    return profile_.Load(dir_ / "p.qmj");
  }
  std::string Value(std::string_view section, std::string_view name) {
    // GetString leaves this marker alone when the name is missing, which tells a missing entry
    // from an empty one.
    std::string value = "<none>";
    ProfileSection* found = profile_.FindSection(section, false);
    if (found != nullptr) found->GetString(name, value);
    return value;
  }

  TempDir dir_;
  RecordingReporter reporter_;
  ScopedReporter scope_;
  ProfileFile profile_;
};

TEST_F(ProfileFileTest, ReadsSectionsAndEntriesAsTheyStand) {
  // Text before the first header makes no section, and text after a closing bracket is no part of
  // the name. "[Broken" lacks its bracket and " [Other]" starts with a space, so neither opens a
  // section and the entries below them still belong to ACTION.
  ASSERT_TRUE(
      Load("before=ignored\n"
           "[ACTION] trailing\r\n"
           "skip lines=7\r\n"
           "Skip Lines = 8\n"
           "Skip Lines2=9\n"
           "no equals sign\n"
           "[Broken\n"
           "Output Path=a=b\n"
           " [Other]\n"
           "\n"
           "Tail=end\r"));
  ASSERT_EQ(profile_.sections().size(), 1u);
  EXPECT_EQ(profile_.sections()[0].name(), "ACTION");
  EXPECT_EQ(Value("action", "Skip Lines"), "7");
  EXPECT_EQ(Value("Action", "Skip Lines2"), "9");
  // The first equals sign ends the name; later ones belong to the value.
  EXPECT_EQ(Value("Action", "Output Path"), "a=b");
  EXPECT_EQ(Value("Action", "Tail"), "end\r");  // no line feed after it: the carriage return stays
  EXPECT_EQ(Value("Other", "x"), "<none>");
  EXPECT_EQ(Value("Action", "no equals sign"), "<none>");
}

TEST_F(ProfileFileTest, PassesOverAByteOrderMarkAtTheStart) {
  for (const char* content : {"\xEF\xBB\xBF[Action]\r\nA=1\r\n", "\xEF\xBB\xBF[Action]\nA=1"}) {
    ASSERT_TRUE(Load(content));
    EXPECT_EQ(Value("Action", "A"), "1") << content;
  }
  // Anywhere else it is text like any other.
  ASSERT_TRUE(
      Load("[Action]\n\xEF\xBB\xBF"
           "A=1\n"));
  // The mark has become part of the name, so no entry is called plain "A".
  EXPECT_EQ(Value("Action", "A"), "<none>");
}

TEST_F(ProfileFileTest, TheFirstOfTwoEqualNamesWins) {
  ASSERT_TRUE(Load("[Action]\nA=1\nA=2\n[action]\nB=3\n"));
  EXPECT_EQ(Value("Action", "A"), "1");
  // The search stops at the first section of that name, even though only the second one has a B.
  EXPECT_EQ(Value("Action", "B"), "<none>");
  profile_.FindSection("Action", false)->SetString("a", "changed");
  // The first match changes and keeps the spelling it was read with, "A" and not "a"; the second
  // line stays as it was.
  EXPECT_EQ(profile_.sections()[0].lines()[0], "A=changed");
  EXPECT_EQ(profile_.sections()[0].lines()[1], "A=2");
}

TEST_F(ProfileFileTest, ReadsIntegers) {
  ASSERT_TRUE(Load("[Action]\nA=abc\nB= 12x\nC=-5\nD=99999999999\nE=+3\n"));
  std::int32_t value = 42;
  EXPECT_FALSE(profile_.GetInt("Action", "Missing", value));
  EXPECT_FALSE(profile_.GetInt("Nowhere", "A", value));
  EXPECT_EQ(value, 42);
  // An entry without digits counts as found and gives 0. Reading passes over leading spaces, takes
  // a sign and stops at the first other character, so " 12x" gives 12; 99999999999 does not fit 32
  // bits and is held at the maximum.
  const std::pair<const char*, std::int32_t> cases[] = {
      {"A", 0}, {"B", 12}, {"C", -5}, {"D", 2147483647}, {"E", 3}};
  for (const auto& [name, expected] : cases) {
    EXPECT_TRUE(profile_.GetInt("Action", name, value)) << name;
    EXPECT_EQ(value, expected) << name;
  }
}

TEST_F(ProfileFileTest, WritesWhatItHolds) {
  ProfileSection& action = *profile_.FindSection("Action", true);
  action.SetInt("Skip Lines", 2);
  action.SetString("Delimiter", ",");
  action.SetInt("Negative", -5);
  action.SetString("Skip Lines", "3");  // keeps its place
  // A section without entries is still written, as its header alone.
  profile_.FindSection("Empty", true);
  ASSERT_TRUE(profile_.Save(dir_ / "out.qmj"));
  EXPECT_EQ(ReadFile(dir_ / "out.qmj"),
            "[Action]\r\nSkip Lines=3\r\nDelimiter=,\r\nNegative=-5\r\n[Empty]\r\n");
  EXPECT_EQ(profile_.file_name(), dir_ / "out.qmj");

  ProfileFile read_back;
  ASSERT_TRUE(read_back.Load(dir_ / "out.qmj"));
  std::int32_t skip = 0;
  EXPECT_TRUE(read_back.GetInt("ACTION", "skip lines", skip));
  EXPECT_EQ(skip, 3);
}

TEST_F(ProfileFileTest, AnEmptyProfileWritesAnEmptyFileThatDoesNotLoad) {
  ASSERT_TRUE(profile_.Save(dir_ / "empty.qmj"));
  EXPECT_EQ(ReadFile(dir_ / "empty.qmj"), "");
  EXPECT_FALSE(profile_.Load(dir_ / "empty.qmj"));
  // An empty file is refused without a message, unlike a missing one.
  EXPECT_TRUE(reporter_.messages().empty());
}

TEST_F(ProfileFileTest, FailuresNameTheFile) {
  ASSERT_TRUE(Load("[Action]\nA=1\n"));
  EXPECT_FALSE(profile_.Load(dir_ / "missing.qmj"));
  // A failed load does not keep the sections of the one before, which is why the section has to be
  // created again below.
  EXPECT_TRUE(profile_.sections().empty());
  EXPECT_EQ(reporter_.texts(),
            std::vector<std::string>{"\"" + (dir_ / "missing.qmj") + "\" was not found."});

  // A script that cannot be written leaves an earlier one of that name.
  reporter_.Clear();
  profile_.FindSection("Action", true)->SetString("A", "2");
  EXPECT_FALSE(profile_.Save(dir_ / "no/such/folder.qmj"));
  EXPECT_EQ(reporter_.messages().size(), 1u);
}

}  // namespace
}  // namespace qm
