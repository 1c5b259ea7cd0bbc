/*
 * Checks LoadScript and WriteScript, which carry a JobSettings from and to the [Action] section of
 * a script file. Loading lays the script over the settings it is given: entries that are present
 * replace values, missing ones leave them, and a refused script leaves the values checked here as
 * they were. Tests therefore fill settings_ first and then look at what a load did to it. Messages
 * land in reporter_, which separates refusals that are reported from those left to the caller.
 */
#include "script/script_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class ScriptFileTest : public ::testing::Test {
 protected:
  ScriptFileTest() : scope_(reporter_) {}

  bool Load(const std::string& content) {
    WriteFile(dir_ / "job.qmj", content);
    return LoadScript(dir_ / "job.qmj", settings_);
  }

  TempDir dir_;
  RecordingReporter reporter_;
  ScopedReporter scope_;
  JobSettings settings_;
};

TEST_F(ScriptFileTest, FreshSettingsHoldTheInitialValues) {
  const JobSettings fresh;
  EXPECT_EQ(fresh.buffer_size, 1000000u);
  EXPECT_EQ(fresh.lines_to_skip, 0);
  EXPECT_EQ(fresh.preview_lines, 5);
  EXPECT_EQ(fresh.list_length, 5);
  // One sum covers all five switches: it is 0 when each of them is off.
  EXPECT_EQ(fresh.search_subdirectories + fresh.keep_skipped_lines + fresh.quoted_line_breaks +
                fresh.delete_duplicates + fresh.batch,
            0);
  EXPECT_TRUE(fresh.file_specification.empty() && fresh.output_format.empty());
}

TEST_F(ScriptFileTest, LoadsEveryEntry) {
  ASSERT_TRUE(
      Load("[Action]\r\n"
           "Output format=<<1>>,<<2>>,<<3>>\r\n"
           "File Name=/data/*.csv\r\n"
           "Search Subdirectories=1\r\n"
           "Sort format=2AI;1DS;\r\n"
           "Delimiter=\\t\r\n"
           "Quoted Line Breaks=1\r\n"
           "Skip Lines=5000\r\n"
           "Keep Skipped Lines=1\r\n"
           "Delete Duplicates=1\r\n"
           "Output Path=/output/\r\n"
           "Buffer File Size=2000000\r\n"));
  EXPECT_EQ(settings_.output_format, "<<1>>,<<2>>,<<3>>");
  EXPECT_EQ(settings_.file_specification, "/data/*.csv");
  EXPECT_EQ(settings_.search_subdirectories, 1);
  EXPECT_EQ(settings_.sort_format, "2AI;1DS;");
  // The script holds two characters, a backslash and a t; they are kept as typed beside the single
  // tab they decode to.
  EXPECT_EQ(settings_.delimiter_as_typed, "\\t");
  EXPECT_EQ(settings_.decoded_delimiter, "\t");
  EXPECT_EQ(settings_.quoted_line_breaks, 1);
  EXPECT_EQ(settings_.lines_to_skip, 5000);  // limits apply only in the wizard
  EXPECT_EQ(settings_.keep_skipped_lines, 1);
  EXPECT_EQ(settings_.delete_duplicates, 1);
  EXPECT_EQ(settings_.output_path, "/output/");
  EXPECT_EQ(settings_.buffer_size, 2000000u);
}

TEST_F(ScriptFileTest, MissingEntriesKeepTheirSettings) {
  settings_.file_specification = "/given/on/the/command/line/*.csv";
  // A backslash with a decimal character code: 59 is the semicolon.
  settings_.SetDelimiter("\\59");  // ";"
  settings_.lines_to_skip = 3;
  settings_.keep_skipped_lines = 1;
  settings_.quoted_line_breaks = 1;
  // An empty "File Name" counts as a missing one, so the path given before stays. Section and
  // entry names match without regard to case.
  ASSERT_TRUE(Load("[ACTION]\noutput FORMAT=<<2>>\nFile Name=\n"));
  EXPECT_EQ(settings_.output_format, "<<2>>");
  EXPECT_EQ(settings_.file_specification, "/given/on/the/command/line/*.csv");
  EXPECT_EQ(settings_.decoded_delimiter, ";");
  EXPECT_EQ(settings_.lines_to_skip, 3);
  EXPECT_EQ(settings_.keep_skipped_lines, 1);
  EXPECT_EQ(settings_.quoted_line_breaks, 1);
  EXPECT_EQ(settings_.buffer_size, 1000000u);
}

// A script's delimiter is chosen, so no guess replaces it; without one the
// delimiter stays what it was, a guess too.
TEST_F(ScriptFileTest, ADelimiterLoadedIsChosenAndAGuessKeptIsStillAGuess) {
  const struct {
    const char* script;
    const char* after_guess;
  } cases[] = {
      {"[Action]\nOutput format=<<1>>\nDelimiter=,\n", ","},
      {"[Action]\nOutput format=<<1>>\n", ";"},
  };
  for (const auto& c : cases) {
    settings_.file_specification = "/a/*.csv";
    // Clears the delimiter left by the round before. The first script makes the comma a chosen
    // one, which would otherwise keep out the guess on the next line.
    settings_.SetDelimiter("");
    settings_.TakeGuessedDelimiter(',');
    ASSERT_TRUE(Load(c.script));
    // The scripts name no file, so the specification must change here: a guess gives way only to a
    // guess for another one. The comma from the first script stays, while the guessed comma kept
    // by the second becomes ";".
    settings_.file_specification = "/b/*.csv";
    settings_.TakeGuessedDelimiter(';');
    EXPECT_EQ(settings_.decoded_delimiter, c.after_guess) << c.script;
  }
}

TEST_F(ScriptFileTest, RefusesFilesThatAreNotScripts) {
  settings_.output_format = "kept";
  // The third text has the right section but no "Output format", and that alone is enough for a
  // refusal.
  for (const char* content :
       {"", "[Other]\nOutput format=x\n", "[Action]\nSort format=1\n", "not a profile at all"}) {
    EXPECT_FALSE(Load(content)) << content;
    EXPECT_EQ(settings_.output_format, "kept");
  }
  // The four refusals above are silent; the missing file below is reported.
  EXPECT_TRUE(reporter_.messages().empty());
  EXPECT_FALSE(LoadScript(dir_ / "missing.qmj", settings_));
  EXPECT_EQ(reporter_.messages().size(), 1u);
}

TEST_F(ScriptFileTest, RefusesABufferSizeThatIsNotAPositiveNumber) {
  settings_.output_format = "kept";
  for (const char* value : {"0", "-5", "abc", ""}) {
    WriteFile(dir_ / "job.qmj",
              std::string("[Action]\nOutput format=<<1>>\nBuffer File Size=") + value + "\n");
    // The reason is handed back here and not sent to the reporter, as the check after the loop
    // confirms, so showing it is up to the caller.
    std::string why;
    EXPECT_FALSE(LoadScript(dir_ / "job.qmj", settings_, &why)) << value;
    EXPECT_EQ(why, "\"" + (dir_ / "job.qmj") + "\": the \"Buffer File Size\" entry is \"" + value +
                       "\", not a positive number of bytes.");
    // "Output format" is valid and stands before the bad entry, yet it is not taken over: a script
    // is refused as a whole.
    EXPECT_EQ(settings_.output_format, "kept");
    EXPECT_EQ(settings_.buffer_size, 1000000u);
  }
  EXPECT_TRUE(reporter_.messages().empty());
}

TEST_F(ScriptFileTest, AScriptThatCannotBeReadIsReportedOnce) {
  // A named pipe exists but is no regular file. Opening one to read normally waits for a writer,
  // and none ever comes here, so a loader that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.qmj").c_str(), 0600), 0);
  std::string why;
  EXPECT_FALSE(LoadScript(dir_ / "fifo.qmj", settings_, &why));
  // The reporter already has the message, so the reason stays empty; a caller that shows both
  // would otherwise say it twice.
  EXPECT_EQ(why, "");
  EXPECT_EQ(reporter_.texts(),
            std::vector<std::string>{"\"" + (dir_ / "fifo.qmj") + "\" is not a regular file."});
}

TEST_F(ScriptFileTest, WritesTheTenEntriesInOrderAndReadsThemBack) {
  settings_.output_format = "<<1>>,<<2>>,<<3>>";
  settings_.file_specification = "/data/*.csv";
  settings_.sort_format = "2AI;1DS;";
  settings_.SetDelimiter(",");
  settings_.lines_to_skip = 1;
  settings_.keep_skipped_lines = 1;
  settings_.delete_duplicates = 1;
  settings_.output_path = "/output/";
  settings_.output_format += std::string(100000, 'x');  // long values are kept whole
  // None of this may survive: writing replaces the file and does not merge into it.
  WriteFile(dir_ / "job.qmj", "[Old]\nGone=1\n");
  ASSERT_TRUE(WriteScript(dir_ / "job.qmj", settings_));
  // Settings left at their initial values are written too, such as Search Subdirectories=0 and the
  // buffer size of 1000000.
  EXPECT_EQ(ReadFile(dir_ / "job.qmj"),
            "[Action]\r\n"
            "Output format=" +
                settings_.output_format +
                "\r\n"
                "File Name=/data/*.csv\r\n"
                "Search Subdirectories=0\r\n"
                "Sort format=2AI;1DS;\r\n"
                "Delimiter=,\r\n"
                "Skip Lines=1\r\n"
                "Keep Skipped Lines=1\r\n"
                "Delete Duplicates=1\r\n"
                "Output Path=/output/\r\n"
                "Buffer File Size=1000000\r\n");
  JobSettings read_back;
  ASSERT_TRUE(LoadScript(dir_ / "job.qmj", read_back));
  EXPECT_EQ(read_back.output_format, settings_.output_format);
  EXPECT_EQ(read_back.decoded_delimiter, ",");
  EXPECT_EQ(read_back.keep_skipped_lines, 1);
}

TEST_F(ScriptFileTest, RefusesToWriteATextWithALineBreakAndKeepsTheOldScript) {
  // Pointers to members let one loop put a line break into each text setting in turn. Every round
  // starts from fresh settings, so the entry named in the message can only be the one just
  // spoiled.
  const struct {
    std::string JobSettings::*text;
    const char* entry;
  } cases[] = {
      {&JobSettings::output_format, "Output format"}, {&JobSettings::file_specification, "File Name"},
      {&JobSettings::sort_format, "Sort format"},     {&JobSettings::delimiter_as_typed, "Delimiter"},
      {&JobSettings::output_path, "Output Path"},
  };
  WriteFile(dir_ / "job.qmj", "old");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    JobSettings settings;
    // The std::string makes this compare characters, not pointers. The delimiter gets a lone
    // carriage return and the others a line feed, so either character is shown to be refused.
    settings.*c.text = c.entry == std::string("Delimiter") ? "\r" : "a\nb";
    reporter_.Clear();
    EXPECT_FALSE(WriteScript(dir_ / "job.qmj", settings));
    EXPECT_EQ(reporter_.texts(), std::vector<std::string>{"\"" + (dir_ / "job.qmj") +
                                                          "\" was not written: its \"" + c.entry +
                                                          "\" entry would hold a line break, "
                                                          "which a script cannot hold."});
    // The refusal comes before the file is touched, so the old script is still whole.
    EXPECT_EQ(ReadFile(dir_ / "job.qmj"), "old");
  }
}

// Written only when set, after the delimiter whose splits it changes: the
// ten entries above are every script written without it.
TEST_F(ScriptFileTest, WritesQuotedLineBreaksOnlyWhenSet) {
  settings_.output_format = "<<1>>";
  settings_.SetDelimiter(",");
  settings_.quoted_line_breaks = 1;
  ASSERT_TRUE(WriteScript(dir_ / "job.qmj", settings_));
  // Searching for the entry together with its neighbours checks its place as well as its value.
  EXPECT_NE(ReadFile(dir_ / "job.qmj").find("Delimiter=,\r\nQuoted Line Breaks=1\r\nSkip Lines="),
            std::string::npos);
  JobSettings read_back;
  ASSERT_TRUE(LoadScript(dir_ / "job.qmj", read_back));
  EXPECT_EQ(read_back.quoted_line_breaks, 1);
}

}  // namespace
}  // namespace qm
