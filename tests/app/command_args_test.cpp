/*
 * Checks how a command line is parsed, without running the program: each test builds a
 * CCommandArgs from a list of arguments and reads back what it holds. Switches such as "/C" and
 * "/F" may be mixed with dash options, and both feed the same script path and list of file
 * specifications. A bad option is reported as text in the job options, beside whatever was already
 * read. The later tests cover what sets the two kinds apart, namely the separate "/F" value and
 * the batch-only mark.
 */
#include "app/command_args.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// An empty member means that nothing of the kind is expected. For `files`, {} and {""} differ: /F
// with empty quotes gives one specification that is empty.
struct ArgsCase {
  std::vector<const char*> arguments;
  std::string script;
  std::vector<std::string> files;
  std::vector<std::string> ignored;
  std::string error;
};

// The program name is not part of the list, so the first element is already a real argument. The
// result may outlive the vector, because the pointers in it lead to string literals.
CCommandArgs Parse(const std::vector<const char*>& arguments) {
  return CCommandArgs(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CCommandArgs, Table) {
  // In the row with two /F among -f options, "/Fb.csv" takes the second place and "/Fd.csv" later
  // overwrites that place, giving a, d, c. A bare "/c" does not clear an earlier script. In "-ux"
  // the "u" is accepted, so the error names only "-x".
  const ArgsCase cases[] = {
      {{}, "", {}, {}, ""},
      {{"/Cjob.qmj", "/F/data/*.csv"}, "job.qmj", {"/data/*.csv"}, {}, ""},
      {{"/cjob.qmj", "/f*.csv"}, "job.qmj", {"*.csv"}, {}, ""},
      // A stray path is no switch, wherever its slashes are.
      {{"/home/me/files/a.csv", "/Fa.csv"}, "", {"a.csv"}, {"/home/me/files/a.csv"}, ""},
      {{"stray", "/"}, "", {}, {"stray", "/"}, ""},
      // The value is the rest of the argument, blanks and a last backslash
      // included; quotes right after the letter still work.
      {{"/C/home/me/my jobs/sort.qmj"}, "/home/me/my jobs/sort.qmj", {}, {}, ""},
      {{"/F/data/my dir\\"}, "", {"/data/my dir\\"}, {}, ""},
      {{"/C\"my job.qmj\"", "/F\"x y\""}, "my job.qmj", {"x y"}, {}, ""},
      {{"/C\"a\\\"b.qmj\""}, "a\"b.qmj", {}, {}, ""},
      {{"/C\"open ended"}, "open ended", {}, {}, ""},
      {{"/Fa\\\"b"}, "", {"a\"b"}, {}, ""},
      {{"/F\"\""}, "", {""}, {}, ""},
      {{"/C"}, "", {}, {}, ""},
      {{"/Cjob.qmj", "/c"}, "job.qmj", {}, {}, ""},
      {{"/Fa.csv", "/Fb.csv"}, "", {"b.csv"}, {}, ""},
      {{"/Xq", "/Fa.csv"}, "", {"a.csv"}, {"/Xq"}, ""},
      // Options and switches mixed: each -f is one more file specification,
      // and a later /F replaces the earlier one in its place.
      {{"-c", "job.qmj", "/Fa.csv"}, "job.qmj", {"a.csv"}, {}, ""},
      {{"/Cjob.qmj", "--files", "/data/b c.csv"}, "job.qmj", {"/data/b c.csv"}, {}, ""},
      {{"/Cjob.qmj", "-f", "a.csv", "-f", "b.csv"}, "job.qmj", {"a.csv", "b.csv"}, {}, ""},
      {{"-f", "a.csv", "/Fb.csv", "--files", "c.csv", "/Fd.csv"},
       "",
       {"a.csv", "d.csv", "c.csv"},
       {},
       ""},
      // After "--" an argument is a switch or ignored, never an option.
      {{"--", "/Fa.csv", "-u", "-"}, "", {"a.csv"}, {"-u", "-"}, ""},
      {{"--script", "x.qmj", "-f"}, "x.qmj", {}, {}, "-f: a value must follow."},
      {{"--frobnicate"}, "", {}, {}, "--frobnicate: unknown option."},
      {{"/Cjob.qmj", "-ux"}, "job.qmj", {}, {}, "-x: unknown option."},
  };
  for (const ArgsCase& c : cases) {
    const CCommandArgs args = Parse(c.arguments);
    // front() must not be called on an empty vector, and the first row has no arguments.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(args.script_path(), c.script) << shown;
    EXPECT_EQ(args.job_options().file_specifications, c.files) << shown;
    EXPECT_EQ(args.ignored(), c.ignored) << shown;
    EXPECT_EQ(args.job_options().error, c.error) << shown;
  }
}

TEST(CCommandArgs, HelpAndVersion) {
  EXPECT_TRUE(Parse({"-h"}).job_options().help);
  // Asking for help only sets a flag, also next to a switch; acting on it is left to the caller.
  EXPECT_TRUE(Parse({"/Cx", "--help"}).job_options().help);
  EXPECT_TRUE(Parse({"--version"}).job_options().version);
  EXPECT_FALSE(Parse({"/Cx"}).job_options().help);
}

TEST(CCommandArgs, Threads) {
  struct ThreadsCase {
    std::vector<const char*> arguments;
    // 0 stands for no count given and also for a refused one; only `error` tells the two apart.
    int threads;
    std::string error;
  };
  const std::string range = " is out of range (1 to 1024).";
  const std::string no_number = " is not a number.";
  // Both ends of the range are tried: 1 and 1024 pass, 0 and 1025 do not. "-2" is taken as the
  // value of -j despite its dash, and twenty nines count as out of range, not as no number. When
  // the option is repeated, the last value holds.
  const ThreadsCase cases[] = {
      {{"/Cjob.qmj"}, 0, ""},
      {{"--threads", "4", "/Cjob.qmj"}, 4, ""},
      {{"--threads=1"}, 1, ""},
      {{"-j", "16", "-j", "3"}, 3, ""},
      {{"-j", "1024"}, 1024, ""},
      {{"--threads", "0"}, 0, "--threads: \"0\"" + range},
      {{"-j", "1025"}, 0, "-j: \"1025\"" + range},
      {{"--threads=four"}, 0, "--threads: \"four\"" + no_number},
      {{"--threads="}, 0, "--threads: \"\"" + no_number},
      {{"-j", "-2"}, 0, "-j: \"-2\"" + range},
      {{"-j", "3x"}, 0, "-j: \"3x\"" + no_number},
      {{"-j", "99999999999999999999"}, 0, "-j: \"99999999999999999999\"" + range},
      {{"-j"}, 0, "-j: a value must follow."},
      {{"--threads"}, 0, "--threads: a value must follow."},
  };
  for (const ThreadsCase& c : cases) {
    const CCommandArgs args = Parse(c.arguments);
    EXPECT_EQ(args.job_options().threads, c.threads) << c.arguments.front();
    EXPECT_EQ(args.job_options().error, c.error) << c.arguments.front();
    // The thread count says nothing about the job itself, so it does not mark the command line as
    // batch-only, even when its value is refused.
    EXPECT_FALSE(args.batch_only()) << c.arguments.front();
  }
}

// The wizard is given the value of "/F" alone.
TEST(CCommandArgs, TheSwitchValueStandsApart) {
  EXPECT_EQ(Parse({"/Fa.csv", "/Fb.csv"}).file_specification(), "b.csv");
  EXPECT_EQ(Parse({"-f", "a.csv", "/Fb.csv", "-f", "c.csv"}).file_specification(), "b.csv");
  // A specification given with -f goes into the list alone and leaves this value empty.
  EXPECT_EQ(Parse({"-f", "a.csv"}).file_specification(), "");
}

// An option that names something of the job marks a command line that
// never opens the wizard.
TEST(CCommandArgs, OptionsAreBatchOnly) {
  EXPECT_TRUE(Parse({"-c", "job.qmj"}).batch_only());
  EXPECT_TRUE(Parse({"/Cjob.qmj", "--files", "a.csv"}).batch_only());
  EXPECT_TRUE(Parse({"/Fa.csv", "-u"}).batch_only());
  EXPECT_TRUE(Parse({"/Cjob.qmj", "--list"}).batch_only());
  // The switches alone leave the wizard possible; in the rows above a single job option beside
  // them is enough to rule it out.
  EXPECT_FALSE(Parse({"/Cjob.qmj", "/Fa.csv"}).batch_only());
  EXPECT_FALSE(Parse({"--version"}).batch_only());
}

// Among the switches every option is read as the options grammar reads it.
TEST(CCommandArgs, JobOptionsAmongTheSwitches) {
  const CCommandArgs args = Parse({"/Cjob.qmj", "-ur", "-k", "2", "/Fa.csv", "--sort=1D", "-t,",
                                   "-O", "out", "--skip", "0", "-S", "64", "--format", "<<1>>"});
  // This reference points into `args`, which therefore has to stay a named object for the rest of
  // the test.
  const JobOptions& options = args.job_options();
  EXPECT_EQ(options.error, "");
  EXPECT_EQ(args.script_path(), "job.qmj");
  EXPECT_EQ(args.file_specification(), "a.csv");
  EXPECT_TRUE(options.delete_duplicates);
  EXPECT_TRUE(options.search_subdirectories);
  // The keys of -k and --sort are joined in the order given, "2" and then "1D", instead of the
  // later replacing the earlier.
  EXPECT_EQ(options.sort_format, "2;1D");
  EXPECT_EQ(options.delimiter, ",");
  EXPECT_EQ(options.output_path, "out");
  EXPECT_EQ(options.lines_to_skip, 0);
  EXPECT_EQ(options.buffer_size, 64u);
  EXPECT_EQ(options.output_format, "<<1>>");
  // Each of the two options is valid alone; the error comes from giving both.
  EXPECT_EQ(Parse({"/Cx", "--list", "--save-script", "y.qmj"}).job_options().error,
            "--list and --save-script: give one of them.");
}

}  // namespace
}  // namespace qm
