// Hostile inputs through the batch program: each must end in its expected
// outcome, with no crash and nothing half-written left behind.
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/batch_fixture.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::WriteFile;

struct BadInput {
  const char* name;
  std::string content;
  std::string output_format;
  std::string buffer;
  int status;
  std::string message;  // a part of what is written on standard error
  std::string output;   // the output file, or "-" for none
};

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class BadInputTest : public test::BatchFixture {
 protected:
  test::ProgramResult RunScript(const std::string& script, const std::string& files,
                                const std::string& shell_setup = "") {
    WriteFile(dir_ / "job.qmj", script);
    return Run({"/Cjob.qmj", "/F" + files}, shell_setup);
  }
  std::string Script(const std::string& output_format, const std::string& buffer) {
    return "[Action]\nOutput format=" + output_format + "\nSort format=1\nDelimiter=,\n" +
           "Output Path=" + (dir_ / "out") + "\nBuffer File Size=" + buffer + "\n";
  }
};

TEST_F(BadInputTest, Table) {
  const std::string megabyte(1 << 20, 'm');
  const std::string in_file = "\"" + (dir_ / "data/in.csv") + "\"";
  const BadInput cases[] = {
      {"megabyte lines in memory", "b," + megabyte + "\na,x\n", "<<1>>", "10000000", 0, "",
       "a\nb\n"},
      {"a megabyte line past the first chunk", "a,x\nb," + megabyte + "\n", "<<1>>", "1000000", 1,
       "is longer than the buffer", "-"},
      {"only line ends", Repeat("\r\n", 1000), "<<1>>", "1000000", 1,
       "Cannot process binary files: " + in_file, "-"},
      {"NUL bytes", std::string("a\n\0b\n", 5), "<<1>>", "1000000", 1,
       "Cannot process binary files", "-"},
      {"a byte 7 in the last chunk", Repeat("x,y\n", 5000) + "z\x07\n", "<<1>>", "4000", 1,
       "Cannot process binary files", "-"},
      {"an unbalanced <<", "b\na\n", "<<1>>;<<2;x>>y<<", "1000000", 0, "", "a;y\nb;y\n"},
      {"a huge width on a missing column", "a\n", "<<2W99999999999F>>", "1000000", 0, "", "\n"},
  };
  for (const BadInput& c : cases) {
    WriteFile(dir_ / "data/in.csv", c.content);
    RemoveFile(dir_ / "out/in.csv");
    const test::ProgramResult result =
        RunScript(Script(c.output_format, c.buffer), dir_ / "data/in.csv");
    EXPECT_EQ(result.status, c.status) << c.name << ": " << result.error;
    if (c.message.empty()) {
      EXPECT_EQ(result.error, "") << c.name;
    } else {
      EXPECT_NE(result.error.find(c.message), std::string::npos) << c.name << ": " << result.error;
    }
    if (c.output == "-") {
      EXPECT_FALSE(PathExists(dir_ / "out/in.csv")) << c.name;
    } else {
      EXPECT_EQ(ReadFile(dir_ / "out/in.csv"), c.output) << c.name;
    }
    EXPECT_EQ(ListFolder(dir_ / "tmp"), "") << c.name;
  }
}

TEST_F(BadInputTest, AScriptValueOfAHundredThousandCharacters) {
  WriteFile(dir_ / "data/in.csv", "b\na\n");
  const test::ProgramResult result =
      RunScript(Script(std::string(100000, '-') + "<<1>>", "1000000"), dir_ / "data/in.csv");
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ReadFile(dir_ / "out/in.csv"),
            std::string(100000, '-') + "a\n" + std::string(100000, '-') + "b\n");
}

TEST_F(BadInputTest, AWidthWhoseMemoryCannotBeHadFailsTheFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
#endif
  WriteFile(dir_ / "data/in.csv", "b\na\n");
  WriteFile(dir_ / "out/in.csv", "earlier\n");
  const test::ProgramResult result =
      RunScript(Script("<<1W2147483647F*>>", "1000000"), dir_ / "data/in.csv", "ulimit -v 1000000");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.error.find("Not enough memory to process \"" + (dir_ / "data/in.csv") + "\""),
            std::string::npos)
      << result.error;
  EXPECT_EQ(ReadFile(dir_ / "out/in.csv"), "earlier\n");
  EXPECT_EQ(ListFolder(dir_ / "out"), "in.csv");
}

TEST_F(BadInputTest, HundredsOfMasksAndALinkLoop) {
  std::string masks;
  for (int i = 0; i < 500; ++i)
    masks += "*." + std::to_string(i) + ";~x" + std::to_string(i) + "*;";
  masks += "*.csv";
  CreateFolder(dir_ / "data/sub");
  ASSERT_EQ(::symlink("..", (dir_ / "data/sub/loop").c_str()), 0);
  WriteFile(dir_ / "data/sub/in.csv", "b\na\n");
  WriteFile(dir_ / "job.qmj",
            "[Action]\nOutput format=<<1>>\nSort format=1\nSearch Subdirectories=1\n"
            "Output Path=" +
                (dir_ / "out") + "\n");
  const test::ProgramResult result = Run({"/Cjob.qmj", "/F" + (dir_ / "data/") + masks});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ListFolder(dir_ / "out"), "sub");
  EXPECT_EQ(ReadFile(dir_ / "out/sub/in.csv"), "a\nb\n");
}

}  // namespace
}  // namespace qm
