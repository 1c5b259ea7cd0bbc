/*
 * Checks how command-line arguments become job options and how those options change a job's
 * settings. Each row of arguments goes through Parse, which flattens the result into one line of
 * text, so a single string comparison also catches an option that was set by mistake. A second
 * table checks which command lines are read as options at all, and the last test lays parsed
 * options over settings that already hold values.
 */
#include "app/job_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// The options that differ from their defaults, in a fixed order, or the
// error.
std::string Describe(const JobOptions& o) {
  // An error stands alone: whatever was parsed before it is not shown, so the row "a.csv",
  // "--skip" expects only the message and no files=a.csv.
  if (!o.error.empty()) return "error: " + o.error;
  std::string text;
  const auto add = [&text](const std::string& item) { text += (text.empty() ? "" : " ") + item; };
  if (!o.script_path.empty()) add("script=" + o.script_path);
  for (const std::string& files : o.file_specifications) add("files=" + files);
  // Presence decides here, not content: -k "" prints "sort=", and no -k at all prints nothing. The
  // format, the delimiter and the output folder work the same way.
  if (o.sort_format) add("sort=" + *o.sort_format);
  if (o.output_format) add("format=" + *o.output_format);
  if (o.delimiter) add("delimiter=" + *o.delimiter);
  if (o.quoted_line_breaks) add("quoted");
  // A given 0 still prints as "skip=0", which keeps it apart from no --skip; ApplyJobOptions needs
  // that difference to override a script's value.
  if (o.lines_to_skip) add("skip=" + std::to_string(*o.lines_to_skip));
  if (o.keep_skipped_lines) add("keep");
  if (o.delete_duplicates) add("unique");
  if (o.search_subdirectories) add("recursive");
  if (o.buffer_size) add("buffer=" + std::to_string(*o.buffer_size));
  if (o.output_path) add("out=" + *o.output_path);
  // Zero stands for not given; the accepted range starts at 1, so no valid value is hidden.
  if (o.threads != 0) add("threads=" + std::to_string(o.threads));
  if (!o.save_script_path.empty()) add("save=" + o.save_script_path);
  if (o.list) add("list");
  if (o.help) add("help");
  if (o.version) add("version");
  return text;
}

std::string Parse(const std::vector<const char*>& arguments) {
  // The array starts at the first real argument, without the program's name that main's argv has
  // in front.
  return Describe(ParseJobOptions(static_cast<int>(arguments.size()), arguments.data()));
}

TEST(ParseJobOptions, Table) {
  const std::string kNotSortFormat =
      " is not a Sort format (e.g. 2D;1AS: column 2 descending, then column 1 ascending and "
      "case-sensitive).";
  // Expected strings follow Describe's order, not the order typed: --quoted-breaks comes last in
  // its row but prints before skip. In "-uHrS100" the flags u, H and r are taken one by one, then
  // S takes the rest, 100, as its value. Keys from several -k are joined by one ";": "2D;", "1",
  // "" and then "4" give "2D;1;4", with nothing added for the empty one. Delimiters are measured
  // decoded but kept as typed, so \t passes as one byte and prints as a backslash and a t.
  const struct {
    std::vector<const char*> arguments;
    std::string parsed;
  } cases[] = {
      // Every option in its long form, with the value apart and after "=".
      {{"--script",  "j.qmj",       "--files",       "a.csv",  "--sort",       "2D;1AS",
        "--format",  "<<2>>;<<1>>", "--delimiter",   "\\t",    "--skip",       "1",
        "--unique",  "--recursive", "--buffer-size", "500",    "--output-dir", "out",
        "--threads", "4",           "--save-script", "new.qmj"},
       "script=j.qmj files=a.csv sort=2D;1AS format=<<2>>;<<1>> delimiter=\\t skip=1 unique "
       "recursive buffer=500 out=out threads=4 save=new.qmj"},
      {{"--sort=1d", "--skip=0", "--format=", "--output-dir=a=b", "--threads=2", "--list",
        "--keep-skipped", "--quoted-breaks"},
       "sort=1d format= quoted skip=0 keep out=a=b threads=2 list"},
      // Short forms: the value apart or attached; flags stand together.
      {{"-c", "j.qmj", "-f", "a.csv", "-k", "2", "-t", ",", "-u", "-r", "-S", "9", "-O", "o", "-j",
        "1"},
       "script=j.qmj files=a.csv sort=2 delimiter=, unique recursive buffer=9 out=o threads=1"},
      {{"-k2D;", "-t;", "-uHrS100", "-Oout"},
       "sort=2D; delimiter=; keep unique recursive buffer=100 out=out"},
      // A value is the next argument even when it begins with "-".
      {{"-t", "-", "-O", "--x"}, "delimiter=- out=--x"},
      // Operands anywhere, "-" among them; after "--" everything is one.
      {{"-u", "a.csv", "-", "/Fb.csv", "--", "-r", "--sort"},
       "files=a.csv files=- files=/Fb.csv files=-r files=--sort unique"},
      // A later -k adds its keys; a later -c replaces the script.
      {{"-k", "1", "-k", "3DS", "-c", "a", "-c", "b"}, "script=b sort=1;3DS"},
      {{"-k", "2D;", "-k", "1", "-k", "", "--sort=4"}, "sort=2D;1;4"},
      {{"-k", "", "-k", "1"}, "sort=1"},
      {{"-h"}, "help"},
      {{"--version"}, "version"},
      // Sort formats: columns from 1, one direction, one case and one kind letter.
      {{"-k", ""}, "sort="},
      {{"-k", "12sD;3i;4"}, "sort=12sD;3i;4"},
      {{"-k", "3N", "-k", "2t", "-k", "3DN;2AIT;1nSd"}, "sort=3N;2t;3DN;2AIT;1nSd"},
      {{"-k", "2NT"}, "error: -k: \"2NT\"" + kNotSortFormat},
      {{"-k", "2X"}, "error: -k: \"2X\"" + kNotSortFormat},
      {{"--sort", "0A"}, "error: --sort: \"0A\"" + kNotSortFormat},
      {{"-k", "2AD"}, "error: -k: \"2AD\"" + kNotSortFormat},
      {{"-k", "1;;2"}, "error: -k: \"1;;2\"" + kNotSortFormat},
      {{"-k", "D"}, "error: -k: \"D\"" + kNotSortFormat},
      {{"-k", "2147483648"}, "error: -k: \"2147483648\"" + kNotSortFormat},
      // Numbers: whole decimal numbers within their range.
      {{"--skip", "x"}, "error: --skip: \"x\" is not a number."},
      {{"--skip", "1 "}, "error: --skip: \"1 \" is not a number."},
      {{"--skip", ""}, "error: --skip: \"\" is not a number."},
      {{"--skip", "-1"}, "error: --skip: \"-1\" is out of range (0 to 2147483647)."},
      {{"--skip=2147483647"}, "skip=2147483647"},
      {{"-S", "0"}, "error: -S: \"0\" is out of range (1 to 2147483647)."},
      {{"-S", "2147483648"}, "error: -S: \"2147483648\" is out of range (1 to 2147483647)."},
      {{"-S", "99999999999999999999"},
       "error: -S: \"99999999999999999999\" is out of range (1 to 2147483647)."},
      {{"-j", "1025"}, "error: -j: \"1025\" is out of range (1 to 1024)."},
      {{"--threads=0"}, "error: --threads: \"0\" is out of range (1 to 1024)."},
      {{"--skip", "\x1b[2J"}, "error: --skip: \"\\x1b[2J\" is not a number."},
      // A delimiter is one byte once its escapes are decoded, or none.
      {{"-t", "\\59"}, "delimiter=\\59"},
      {{"--delimiter="}, "delimiter="},
      {{"-t", "::"},
       "error: -t: \"::\" is 2 bytes; a delimiter is one byte, such as \",\" or \"\\t\"."},
      {{"--delimiter=\xc2\xa7"},
       "error: --delimiter: \"\xc2\xa7\" is 2 bytes; a delimiter is one byte, such as \",\" or "
       "\"\\t\"."},
      {{"-t", "\\t\\t"},
       "error: -t: \"\\t\\t\" is 2 bytes; a delimiter is one byte, such as \",\" or \"\\t\"."},
      // Options themselves.
      {{"--frobnicate"}, "error: --frobnicate: unknown option."},
      {{"--frob=1"}, "error: --frob: unknown option."},
      {{"--sor", "1"}, "error: --sor: unknown option."},
      {{"-ux"}, "error: -x: unknown option."},
      {{"--\x1b"}, "error: --\\x1b: unknown option."},
      {{"--unique=1"}, "error: --unique: takes no value."},
      {{"-k"}, "error: -k: a value must follow."},
      {{"a.csv", "--skip"}, "error: --skip: a value must follow."},
      {{"-c", ""}, "error: -c: the script's name is empty."},
      {{"--save-script="}, "error: --save-script: the script's name is empty."},
      {{"--list", "--save-script", "x.qmj"}, "error: --list and --save-script: give one of them."},
      // The first error ends the parse.
      {{"--skip", "x", "--frob"}, "error: --skip: \"x\" is not a number."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Parse(c.arguments), c.parsed) << (c.arguments.empty() ? "" : c.arguments[0]);
  }
}

// Only the first argument counts: "/Cjob.qmj" makes the answer false although -k follows. A lone
// "-" makes it true, though ParseJobOptions takes it as a file.
TEST(ReadsJobOptions, WhenTheFirstArgumentIsAnOption) {
  const struct {
    std::vector<const char*> arguments;
    bool options;
  } cases[] = {
      {{}, false},           {{"/Cjob.qmj", "-k", "1"}, false},
      {{"data.csv"}, false}, {{"-k", "1"}, true},
      {{"--help"}, true},    {{"-"}, true},
  };
  for (const auto& c : cases) {
    // The empty row passes a count of 0, and data() may then be null, so the count has to be
    // looked at before the first argument.
    EXPECT_EQ(ReadsJobOptions(static_cast<int>(c.arguments.size()), c.arguments.data()), c.options)
        << (c.arguments.empty() ? "(none)" : c.arguments[0]);
  }
}

// Only the options given replace what a script loaded.
TEST(ApplyJobOptions, ReplacesOnlyWhatIsGiven) {
  JobSettings settings;
  settings.sort_format = "1";
  settings.output_format = "<<1>>";
  settings.SetDelimiter(",");
  settings.lines_to_skip = 2;
  settings.output_path = "out/";
  const char* arguments[] = {"-t", "\\t", "-u", "-S", "64", "--skip", "0", "-H", "--quoted-breaks"};
  // The 9 is the length of the array above, where options and their values count separately; the
  // two have to change together.
  ApplyJobOptions(ParseJobOptions(9, arguments), settings);
  EXPECT_EQ(settings.sort_format, "1");
  EXPECT_EQ(settings.output_format, "<<1>>");
  // The text as typed and the byte it decodes to are both replaced, so neither still holds the
  // comma.
  EXPECT_EQ(settings.delimiter_as_typed, "\\t");
  EXPECT_EQ(settings.delimiter(), '\t');
  // An explicit 0 replaces the 2 set above; treating 0 as not given would leave 2.
  EXPECT_EQ(settings.lines_to_skip, 0);
  EXPECT_EQ(settings.keep_skipped_lines, 1);
  EXPECT_EQ(settings.quoted_line_breaks, 1);
  EXPECT_EQ(settings.delete_duplicates, 1);
  EXPECT_EQ(settings.search_subdirectories, 0);
  EXPECT_EQ(settings.buffer_size, 64u);
  EXPECT_EQ(settings.output_path, "out/");
}

}  // namespace
}  // namespace qm
