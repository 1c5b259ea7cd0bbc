// Hostile inputs through the batch program: each must end in its expected
// outcome, with no crash and nothing half-written left behind.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/batch_fixture.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::WriteFile;

// What stands at a path of the run besides the input's content.
enum class Arrangement {
  kNone,
  kFifo,           // the input is a FIFO that nothing writes to
  kLinkToDevNull,  // the input is a link to /dev/null
  kFolderAtOutput  // a folder has the output file's name
};

// One row of the table: the input, the script values that vary, and the outcome expected of the
// program.
struct BadInput {
  const char* name;
  std::string content;
  std::string output_format;
  // Kept as text, so that a row can also hold a value that is no number.
  std::string buffer;
  // In the table 0 means the file was processed, 1 that it failed, and 2 that the script itself
  // was refused.
  int status;
  // Empty means that standard error must stay empty, not that it goes unchecked.
  std::string message;       // a part of what is written on standard error
  std::string output;        // the output file, or "-" for none
  std::string entries = {};  // more script entries; they win over the usual ones
  Arrangement arrangement = Arrangement::kNone;
};

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class BadInputTest : public test::BatchFixture {
 protected:
  // Writes the script into the test's folder and runs the program on it by its relative name. The
  // shell setup is handed on to Run, for limits such as ulimit.
  test::ProgramResult RunScript(const std::string& script, const std::string& files,
                                const std::string& shell_setup = "") {
    WriteFile(dir_ / "job.qmj", script);
    return Run({"/Cjob.qmj", "/F" + files}, shell_setup);
  }
  // The extra entries go before the usual ones because the first of two equal names wins when a
  // script is read. A row can thus replace the usual "Output Path" by adding its own.
  std::string Script(const std::string& output_format, const std::string& buffer,
                     const std::string& entries = "") {
    return "[Action]\n" + entries + "Output format=" + output_format +
           "\nSort format=1\nDelimiter=,\nOutput Path=" + (dir_ / "out") +
           "\nBuffer File Size=" + buffer + "\n";
  }
  // Puts the row's input, and whatever else it needs, in place before the run. It returns void
  // because googletest's ASSERT macros require that of the function they stand in.
  void Arrange(const BadInput& c) {
    const std::string input = dir_ / "data/in.csv";
    switch (c.arrangement) {
      case Arrangement::kNone:
        WriteFile(input, c.content);
        break;
      case Arrangement::kFifo:
        // Opening a FIFO without a writer for reading would normally block, so the program has to
        // recognise it without waiting for data.
        ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
        break;
      case Arrangement::kLinkToDevNull:
        ASSERT_EQ(::symlink("/dev/null", input.c_str()), 0);
        break;
      case Arrangement::kFolderAtOutput:
        WriteFile(input, c.content);
        ASSERT_TRUE(CreateFolder(dir_ / "out/in.csv"));
        break;
    }
  }
};

// Runs every row through the same steps: arrange, run, check status, message and output, look for
// leftovers, clean up. The rows share one folder, so each depends on the clean-up of the row
// before it.
TEST_F(BadInputTest, Table) {
  // 1048576 bytes: more than the buffer of 1000000 used in one row, less than the 10000000 used in
  // another, so the same line fails in one and passes in the other.
  const std::string megabyte(1 << 20, 'm');
  const std::string in_file = "\"" + (dir_ / "data/in.csv") + "\"";
  const std::string wide_header = Repeat("h,", 50000) + "\n";
  const std::string not_positive = "the \"Buffer File Size\" entry is ";
  // Most inputs are sized to meet a chunk's edge. With a buffer of 4, "abc\r\n" is cut between its
  // CR and LF; with 3, the final "ccc" fills the buffer exactly. In the byte 7 row, 5000 lines of
  // 4 bytes make 20000, five buffers of 4000, which leaves the bad byte in a short last chunk. The
  // NUL row passes its length of 5, as the string would otherwise end at the NUL. In the
  // unbalanced row, line "a" gives "a;y": column 1, the semicolon, nothing for the second pair,
  // then y, while the last "<<" disappears.
  const BadInput cases[] = {
      {"megabyte lines in memory", "b," + megabyte + "\na,x\n", "<<1>>", "10000000", 0, "",
       "a\nb\n"},
      {"a megabyte line past the first chunk", "a,x\nb," + megabyte + "\n", "<<1>>", "1000000", 1,
       "is longer than the buffer", "-"},
      {"a first line longer than the buffer", "abcdefgh\nb\n", "<<1>>", "4", 1,
       "A line of " + in_file + " is longer than the buffer of 4 bytes", "-"},
      {"a last line without line end filling the last chunk", "b\na\nccc", "<<1>>", "3", 0, "",
       "a\nb\nccc\n"},
      {"a first chunk ending in the CR of a CR LF", "abc\r\nd\r\n", "<<1>>", "4", 0, "",
       "abc\r\nd\r\n"},
      {"a header of 50,000 columns over 300,000 short lines", wide_header + Repeat("b\n", 300000),
       "<<1>>", "10000000", 0, "", Repeat("b\n", 300000) + "h\n"},
      {"an empty file", "", "<<1>>", "1000000", 1, in_file + " is empty", "-"},
      {"only line ends", Repeat("\r\n", 1000), "<<1>>", "1000000", 1,
       in_file + " holds nothing but blank lines", "-"},
      {"more lines to skip than there are", "a\nb\n", "<<1>>", "1000000", 1,
       in_file + " has no line left after the 5 lines to skip.", "-", "Skip Lines=5\n"},
      {"NUL bytes", std::string("a\n\0b\n", 5), "<<1>>", "1000000", 1,
       "Cannot process binary files", "-"},
      {"a byte 7 in the last chunk", Repeat("x,y\n", 5000) + "z\x07\n", "<<1>>", "4000", 1,
       "Cannot process binary files", "-"},
      {"a FIFO", "", "<<1>>", "1000000", 1, in_file + " is not a regular file.", "-", "",
       Arrangement::kFifo},
      {"a link to /dev/null", "", "<<1>>", "1000000", 1, in_file + " is not a regular file.", "-",
       "", Arrangement::kLinkToDevNull},
      {"an output folder below a file", "a\n", "<<1>>", "1000000", 1,
       "\"" + (dir_ / "data/in.csv/out/in.csv") +
           "\" is not a valid path: a part of it is a file, not a folder.",
       "-", "Output Path=" + (dir_ / "data/in.csv/out") + "\n"},
      {"an output that is a folder", "a\n", "<<1>>", "1000000", 1,
       "\"" + (dir_ / "out/in.csv") + "\" is a folder, not a file.", "-", "",
       Arrangement::kFolderAtOutput},
      {"a buffer of zero bytes", "a\n", "<<1>>", "0", 2, not_positive + "\"0\"", "-"},
      {"a negative buffer", "a\n", "<<1>>", "-5", 2, not_positive + "\"-5\"", "-"},
      {"a buffer that is no number", "a\n", "<<1>>", "large", 2, not_positive + "\"large\"", "-"},
      // A search nested too deeply is refused when it compiles, as any
      // error: the value stays as it is.
      {"conditions nested 25,000 deep", "b\na\n",
       "<<1\t" + Repeat("a!(", 25000) + "a" + Repeat(")", 25000) + "\tx\t>>", "1000000", 0, "",
       "a\nb\n"},
      {"a*b on 400 kB of a", Repeat("a", 400000) + "\nab\n", "<<1\ta*b\tx\t>>", "1000000", 0, "",
       "\nx\n"},
      {"an Output format of a million <<", "a\n", "x" + Repeat("<<", 1000000), "1000000", 0, "",
       "x\n"},  // no ">>": each "<<" disappears
      {"an unbalanced <<", "b\na\n", "<<1>>;<<2;x>>y<<", "1000000", 0, "", "a;y\nb;y\n"},
      {"a huge width on a missing column", "a\n", "<<2W99999999999F>>", "1000000", 0, "", "\n"},
  };
  for (const BadInput& c : cases) {
    Arrange(c);
    const test::ProgramResult result =
        RunScript(Script(c.output_format, c.buffer, c.entries), dir_ / "data/in.csv");
    EXPECT_EQ(result.status, c.status) << c.name << ": " << result.error;
    // An expected success must also be a quiet one, so any text on standard error fails the row.
    if (c.message.empty()) {
      EXPECT_EQ(result.error, "") << c.name;
    } else {
      EXPECT_NE(result.error.find(c.message), std::string::npos) << c.name << ": " << result.error;
    }
    if (c.output != "-") {
      EXPECT_EQ(ReadFile(dir_ / "out/in.csv"), c.output) << c.name;
    }
    // No half-written or hidden file stays behind, and nothing is put in a folder's place.
    const bool output_stands = c.output != "-" || c.arrangement == Arrangement::kFolderAtOutput;
    // Where a folder stands at the output's name, it is still listed as in.csv although the row
    // expects no output file.
    EXPECT_EQ(ListFolder(dir_ / "out"), output_stands ? "in.csv" : "") << c.name;
    // The temporary folder is checked too, so that work files left after a failure are noticed.
    EXPECT_EQ(ListFolder(dir_ / "tmp"), "") << c.name;
    // Has to be remove_all, since a folder may stand here instead of a file.
    std::filesystem::remove_all(dir_ / "out/in.csv");
    // Removes a link itself, not its target. The name must be free for the next row, because
    // mkfifo and symlink fail on an existing one.
    std::filesystem::remove(dir_ / "data/in.csv");
  }
}

// Here the script, not the input, is the special file. The input is a good one, so the status 2
// can only come from the script.
TEST_F(BadInputTest, AScriptThatIsNotARegularFileIsRefused) {
  WriteFile(dir_ / "data/in.csv", "a\n");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.qmj").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", (dir_ / "null.qmj").c_str()), 0);
  for (const char* script : {"fifo.qmj", "null.qmj"}) {
    const test::ProgramResult result =
        Run({std::string("/C") + script, "/F" + (dir_ / "data/in.csv")});
    EXPECT_EQ(result.status, 2) << script;
    // A position of 0 means that the error output starts with this message, not merely that it
    // contains it.
    EXPECT_EQ(
        result.error.find("quillmere: \"" + std::string(script) + "\" is not a regular file.\n"),
        0u)
        << result.error;
    EXPECT_EQ(ListFolder(dir_ / "out"), "");
  }
}

// A long value must survive reading, compiling and writing without being cut: each output line
// carries all 100000 dashes before its column, and the lines still come out sorted.
TEST_F(BadInputTest, AScriptValueOfAHundredThousandCharacters) {
  WriteFile(dir_ / "data/in.csv", "b\na\n");
  const test::ProgramResult result =
      RunScript(Script(std::string(100000, '-') + "<<1>>", "1000000"), dir_ / "data/in.csv");
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ReadFile(dir_ / "out/in.csv"),
            std::string(100000, '-') + "a\n" + std::string(100000, '-') + "b\n");
}

// Running out of memory has to fail this one file with a message and leave an earlier output as it
// was.
TEST_F(BadInputTest, AWidthWhoseMemoryCannotBeHadFailsTheFile) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers cannot run under an address-space limit";
#endif
  WriteFile(dir_ / "data/in.csv", "b\na\n");
  // Stands in for the result of a former run; its content is compared again at the end.
  WriteFile(dir_ / "out/in.csv", "earlier\n");
  // The width asks for about 2 GB for a single value, while ulimit -v counts in units of 1024
  // bytes and so allows the process about 1 GB.
  const test::ProgramResult result =
      RunScript(Script("<<1W2147483647F*>>", "1000000"), dir_ / "data/in.csv", "ulimit -v 1000000");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.error.find("Not enough memory to process \"" + (dir_ / "data/in.csv") + "\""),
            std::string::npos)
      << result.error;
  EXPECT_EQ(ReadFile(dir_ / "out/in.csv"), "earlier\n");
  EXPECT_EQ(ListFolder(dir_ / "out"), "in.csv");
}

// Combines a very long mask list with a folder tree that leads back into itself; the search must
// end and still find the one input.
TEST_F(BadInputTest, HundredsOfMasksAndALinkLoop) {
  std::string masks;
  // Each pass adds two masks, such as "*.0;~x0*;", which makes 1000 before the "*.csv" that fits
  // the input's name.
  for (int i = 0; i < 500; ++i)
    masks += "*." + std::to_string(i) + ";~x" + std::to_string(i) + "*;";
  masks += "*.csv";
  CreateFolder(dir_ / "data/sub");
  // The link in data/sub points to data, so following it would lead to data/sub/loop/sub/loop and
  // so on without end.
  ASSERT_EQ(::symlink("..", (dir_ / "data/sub/loop").c_str()), 0);
  WriteFile(dir_ / "data/sub/in.csv", "b\na\n");
  // Written by hand because this job searches subdirectories. The entries left out, such as the
  // buffer size, keep their defaults.
  WriteFile(dir_ / "job.qmj",
            "[Action]\nOutput format=<<1>>\nSort format=1\nSearch Subdirectories=1\n"
            "Output Path=" +
                (dir_ / "out") + "\n");
  const test::ProgramResult result = Run({"/Cjob.qmj", "/F" + (dir_ / "data/") + masks});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ListFolder(dir_ / "out"), "sub");
  // The input's subfolder is repeated below the output path, so data/sub/in.csv ends up in
  // out/sub.
  EXPECT_EQ(ReadFile(dir_ / "out/sub/in.csv"), "a\nb\n");
}

}  // namespace
}  // namespace qm
