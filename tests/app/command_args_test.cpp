#include "app/command_args.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct ArgsCase {
  const char* line;
  const char* script;
  const char* files;
};

TEST(CCommandArgs, Table) {
  const ArgsCase cases[] = {
      {"", "", ""},
      {"/Cjob.qmj /F/data/*.csv", "job.qmj", "/data/*.csv"},
      {"/cjob.qmj /f*.csv", "job.qmj", "*.csv"},
      {"stray /Fa.csv", "", "a.csv"},
      {"/C job.qmj", "", ""},  // a blank after the letter: an empty value
      {"/C\"my job.qmj\" /F\"x y\"", "my job.qmj", "x y"},
      {"/C\"a\\\"b.qmj\"", "a\"b.qmj", ""},
      {"/C\"open ended", "open ended", ""},
      {"/Fa.csv /", "", "a.csv"},
      {"/Fa.csv /Fb.csv", "", "b.csv"},
      {"/Xq /Fa.csv", "", "a.csv"},
      {"/Fa.csv /C", "", "a.csv"},
      {"/F\"\"", "", ""},
      {"/Fa\\\"b", "", "a\"b"},
  };
  for (const ArgsCase& c : cases) {
    const CCommandArgs args(c.line);
    EXPECT_EQ(args.script_path(), c.script) << c.line;
    EXPECT_EQ(args.file_specification(), c.files) << c.line;
  }
}

TEST(JoinArguments, ReadsBackWhatTheShellPassed) {
  const char* argv[] = {"quillmere", "/C/home/me/my jobs/sort.qmj", "/F/data/\"odd\" name/*.csv",
                        "/Fplain"};
  const std::string line = JoinArguments(3, argv);
  EXPECT_EQ(line, "/C\"/home/me/my jobs/sort.qmj\" /F\"/data/\\\"odd\\\" name/*.csv\"");
  const CCommandArgs args(line);
  EXPECT_EQ(args.script_path(), "/home/me/my jobs/sort.qmj");
  EXPECT_EQ(args.file_specification(), "/data/\"odd\" name/*.csv");
  EXPECT_EQ(JoinArguments(4, argv).substr(line.size()), " /Fplain");
}

}  // namespace
}  // namespace qm
