// The built program run in batch mode on small trees, as a user runs it.
#include <gtest/gtest.h>

#include "tests/support/batch_fixture.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::WriteFile;

// GoogleTest builds a new fixture object for each TEST_F, so these input files are written again
// before every test body and a test may add to the tree or overwrite it.
class BatchTest : public test::BatchFixture {
 protected:
  BatchTest() {
    CreateFolder(dir_ / "data/sub");
    // This file ends its lines with CR LF and the next two with LF alone; the expected outputs
    // below show that each output keeps the line ends of its own input.
    WriteFile(dir_ / "data/a.csv", "id,name\r\n2,beta\r\n1,alpha\r\n3,gamma\r\n");
    WriteFile(dir_ / "data/b.csv", "id,name\n9,x\n8,y\n");
    WriteFile(dir_ / "data/sub/c.csv", "id,name\n5,e\n4,d\n");
    WriteFile(dir_ / "data/notes.txt", "not selected\n");
  }

  // A script with these entries ("name=value" lines) after the usual ones.
  void WriteScript(const std::string& name, const std::string& entries) {
    // The entries are appended to the [Action] section as they are, so each must end with its own
    // line break. With these usual ones the header line is skipped, "2,beta" is written as
    // "beta;2", and the order follows column 1 of the input, not the first column written.
    WriteFile(dir_ / name,
              "[Action]\r\nOutput format=<<2>>;<<1>>\r\nSort format=1\r\nDelimiter=,\r\n"
              "Skip Lines=1\r\n" +
                  entries);
  }
};

TEST_F(BatchTest, SortsEveryMatchingFileIntoTheOutputFolder) {
  WriteScript("job.qmj", "Search Subdirectories=1\r\nOutput Path=" + (dir_ / "out") + "\r\n");
  // The script is named relative to the folder the program runs in, while the mask is an absolute
  // path. The mask leaves out notes.txt, and only the search of subdirectories brings in
  // sub/c.csv.
  const test::ProgramResult result = Run({"/Cjob.qmj", "/F" + (dir_ / "data/*.csv")});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(ReadFile(dir_ / "out/a.csv"), "alpha;1\r\nbeta;2\r\ngamma;3\r\n");
  // The key is the input's first column: 8 comes before 9, although "y" would follow "x" if the
  // written text were sorted.
  EXPECT_EQ(ReadFile(dir_ / "out/b.csv"), "y;8\nx;9\n");
  EXPECT_EQ(ReadFile(dir_ / "out/sub/c.csv"), "d;4\ne;5\n");
  EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv b.csv sub");
  EXPECT_EQ(ListFolder(dir_ / "tmp"), "");
}

TEST_F(BatchTest, TheDefaultOutputFolderLiesBesideTheInputFolder) {
  // Neither /F nor Output Path is given here, so the script's File Name selects the input and the
  // output folder is the default one.
  WriteScript("job.qmj", "File Name=" + (dir_ / "data/b.csv") + "\r\n");
  const test::ProgramResult result = Run({"/Cjob.qmj"});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ReadFile(dir_ / "output/b.csv"), "y;8\nx;9\n");
}

TEST_F(BatchTest, TheCommandLineSpecificationWinsOverTheScripts) {
  WriteScript("job.qmj", "File Name=" + (dir_ / "data/a.csv") + "\r\nOutput Path=out\r\n");
  EXPECT_EQ(Run({"/Cjob.qmj", "/F" + (dir_ / "data/b.csv")}).status, 0);
  // That a.csv is absent shows that /F takes the place of the script's File Name instead of adding
  // to it.
  EXPECT_EQ(ListFolder(dir_ / "out"), "b.csv");
}

// Each -f among the switches is one more file specification; an output
// written from one of them is not replaced from a later one.
TEST_F(BatchTest, EachFilesOptionRunsInTurn) {
  WriteScript("job.qmj", "Output Path=out\r\n");
  const test::ProgramResult both =
      Run({"/Cjob.qmj", "-f", dir_ / "data/a.csv", "-f", dir_ / "data/b.csv"});
  EXPECT_EQ(both.status, 0) << both.error;
  EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv b.csv");

  // Both b.csv files lie directly in the folder of their own specification, so both map to
  // out/b.csv. That file already exists from the run above, which does not matter: only outputs
  // written within the same run are protected.
  WriteFile(dir_ / "data/sub/b.csv", "id,name\n7,w\n");
  const test::ProgramResult again = Run({"/Cjob.qmj", "/F" + (dir_ / "data/sub/b.csv"), "-f",
                                         dir_ / "data/*.none", "-f", dir_ / "data/b.csv"});
  // A mask without matches gives 3 when nothing else goes wrong, but here a file also failed, and
  // 1 takes precedence.
  EXPECT_EQ(again.status, 1);
  const std::string none = "\"" + (dir_ / "data/*.none") + "\"";
  const std::string first = "\"" + (dir_ / "data/sub/b.csv") + "\"";
  const std::string later = "\"" + (dir_ / "data/b.csv") + "\"";
  EXPECT_EQ(again.error, "quillmere: No file matches " + none + ".\nquillmere: " + later +
                             " was not written: its output \"out/b.csv\" was already written "
                             "from " +
                             first + " in this run.\n");
  // "w;7" comes from data/sub/b.csv, so the first input replaced the older output and the later
  // one left it alone.
  EXPECT_EQ(ReadFile(dir_ / "out/b.csv"), "w;7\n");
}

// A job option among the switches replaces the script's entry, as it does
// among options.
TEST_F(BatchTest, AnOptionAmongTheSwitchesReplacesTheScriptsEntry) {
  // The line "2,b" stands twice, and with -u it is written once.
  WriteFile(dir_ / "data/twice.csv", "id,name\n2,b\n1,a\n2,b\n");
  WriteScript("job.qmj", "File Name=" + (dir_ / "data/twice.csv") + "\r\nOutput Path=out\r\n");
  const test::ProgramResult result = Run({"/Cjob.qmj", "-u"});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(ReadFile(dir_ / "out/twice.csv"), "a;1\nb;2\n");
}

// A Delimiter of two bytes splits at its first, as ever, and the command
// says so once; a -t given instead makes the note needless.
TEST_F(BatchTest, ADelimiterLongerThanOneByteIsNoted) {
  // Split at the single byte ":", "b::2" has the columns "b", "" and "2". The number is therefore
  // column 3, which is why the format asks for <<3>> and gives "2;b".
  WriteFile(dir_ / "long.qmj",
            "[Action]\nOutput format=<<3>>;<<1>>\nSort format=1\nDelimiter=::\nOutput Path=out\n");
  WriteFile(dir_ / "data/x.dat", "b::2\na::1\n");
  WriteFile(dir_ / "data/y.dat", "d::4\nc::3\n");
  // The note is compared with the whole error output, so a second copy for the second file would
  // fail the test. It is no failure either: the status stays 0.
  const std::string note =
      "quillmere: \"long.qmj\": the Delimiter \"::\" is longer than one byte; only its first "
      "byte \":\" splits the lines.\n";
  const test::ProgramResult batch =
      Run({"/Clong.qmj", "-f", dir_ / "data/x.dat", "-f", dir_ / "data/y.dat"});
  EXPECT_EQ(batch.status, 0);
  EXPECT_EQ(batch.error, note);
  EXPECT_EQ(ReadFile(dir_ / "out/x.dat"), "1;a\n2;b\n");
  EXPECT_EQ(ReadFile(dir_ / "out/y.dat"), "3;c\n4;d\n");

  // The same note is expected when the script is given with -c and the files are operands.
  EXPECT_EQ(Run({"-c", "long.qmj", "-O", "out2", "data/x.dat", "data/y.dat"}).error, note);
  const test::ProgramResult replaced =
      Run({"-c", "long.qmj", "-t", ":", "-O", "out3", "data/x.dat"});
  EXPECT_EQ(replaced.error, "");
  EXPECT_EQ(ReadFile(dir_ / "out3/x.dat"), "1;a\n2;b\n");
}

TEST_F(BatchTest, PathsWithBlanksAndConventionalOptions) {
  CreateFolder(dir_ / "my jobs");
  WriteScript("my jobs/the job.qmj", "Output Path=out\r\n");
  // Each element is one argument of the program, so the blank in the path needs no quotes.
  EXPECT_EQ(Run({"/C" + (dir_ / "my jobs/the job.qmj"), "/F" + (dir_ / "data/a.csv")}).status, 0);
  EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv");
  EXPECT_EQ(Run({"--script", "my jobs/the job.qmj", "-f", dir_ / "data/b.csv"}).status, 0);
  EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv b.csv");

  const test::ProgramResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  const test::ProgramResult unknown = Run({"--frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.error.find("--frobnicate: unknown option"), std::string::npos);
}

TEST_F(BatchTest, ReadsScriptsWrittenInLowerCaseWithLineFeeds) {
  // The section name, the entry names and the sort letter are all in another case than WriteScript
  // uses, and the switches below are in lower case too.
  WriteFile(dir_ / "job.qmj",
            "[action]\noutput format=<<1>>\nsort FORMAT=1d\nDELIMITER=,\nskip lines=1\n"
            "output path=out\n");
  EXPECT_EQ(Run({"/cjob.qmj", "/f" + (dir_ / "data/b.csv")}).status, 0);
  // Descending order puts 9 before 8; if the "d" were not understood, the result would be 8 and
  // then 9.
  EXPECT_EQ(ReadFile(dir_ / "out/b.csv"), "9\n8\n");
}

TEST_F(BatchTest, TheUserSettingsSwitchExpressionsToUnixNotation) {
  CreateFolder(dir_ / "config/Velkor Software Inc.");
  // The settings file has to be in place before Run, since the program reads it while running.
  WriteFile(dir_ / "config/Velkor Software Inc./Quillmere.conf", "[Flags]\r\nUNIX RegExp=1\r\n");
  // Tabs part the column, the expression and the replacement inside the field. The "+" follows the
  // set here, whereas the usual notation puts it in front, as in "+[a-z]". The replacement turns
  // "alpha" into "ALPHA".
  WriteFile(dir_ / "job.qmj",
            "[Action]\r\nOutput format=<<2\t[a-z]+\t%1>\t>>\r\nSort format=1\r\nDelimiter=,\r\n"
            "Skip Lines=1\r\nOutput Path=out\r\n");
  const test::ProgramResult result = Run({"/Cjob.qmj", "/F" + (dir_ / "data/a.csv")});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ReadFile(dir_ / "out/a.csv"), "ALPHA\r\nBETA\r\nGAMMA\r\n");
}

TEST_F(BatchTest, ExitStatusesTellWhatHappened) {
  WriteScript("job.qmj", "Output Path=out\r\n");
  // The byte 0x01 makes the program take the file for binary. The other matching files are still
  // sorted, which is what status 1 stands for.
  WriteFile(dir_ / "data/bad.csv", "id\n\x01\n");
  const test::ProgramResult partly = Run({"/Cjob.qmj", "/F" + (dir_ / "data/*.csv")});
  EXPECT_EQ(partly.status, 1);
  EXPECT_EQ(partly.error,
            "quillmere: Cannot process binary files: \"" + (dir_ / "data/bad.csv") + "\"\n");
  EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv b.csv");

  EXPECT_EQ(Run({"/Cjob.qmj", "/F" + (dir_ / "data/*.none")}).status, 3);
  EXPECT_EQ(Run({"/Cjob.qmj", "/Fno-folder.csv"}).status, 3);

  // There is no folder x either, yet the status is 2 and not 3: an unusable script is reported
  // ahead of files that cannot be found.
  const test::ProgramResult missing = Run({"/Cmissing.qmj", "/Fx/a.csv"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.error.find("\"missing.qmj\" was not found."), std::string::npos);

  WriteFile(dir_ / "not-a-script.qmj", "[Other]\nx=1\n");
  const test::ProgramResult other = Run({"/Cnot-a-script.qmj", "/Fx/a.csv"});
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.error.find("is not a script"), std::string::npos);

  EXPECT_EQ(Run({"/Cjob.qmj"}).status, 2);  // no file specification anywhere
  EXPECT_EQ(Run({}).status, 2);             // the wizard would open
}

TEST_F(BatchTest, LargeFilesLeaveNoTemporaryFiles) {
  std::string content = "id,name\n";
  // 7 and 3000 have no common factor, so each number from 0 to 2999 occurs exactly once, out of
  // order. The file comes to about 20,000 bytes, far above the buffer size of 1000 set below.
  for (int i = 0; i < 3000; ++i) content += std::to_string(i * 7 % 3000) + ",n\n";
  WriteFile(dir_ / "data/big.csv", content);
  WriteScript("job.qmj", "Output Path=out\r\nBuffer File Size=1000\r\n");
  const test::ProgramResult result = Run({"/Cjob.qmj", "/F" + (dir_ / "data/big.csv")});
  EXPECT_EQ(result.status, 0) << result.error;
  // Numbers are compared by value: as text, 10 would come before 2.
  EXPECT_EQ(ReadFile(dir_ / "out/big.csv").substr(0, 12), "n;0\nn;1\nn;2\n");
  EXPECT_EQ(ListFolder(dir_ / "tmp"), "");
}

TEST_F(BatchTest, TheNumberOfThreadsChangesNoOutput) {
  std::string content = "id,name,note\n";
  for (int i = 0; i < 40000; ++i) {
    // There are only 97 different keys for 40000 lines, so most comparisons of neighbours are
    // ties. Lines with equal keys differ in the "n" column, which makes their order visible in the
    // output.
    content += std::to_string(i * 7919 % 97) + ",n" + std::to_string(i % 13) + "," +
               std::to_string(i) + "\n";
  }
  WriteFile(dir_ / "data/big.csv", content);
  // The file is a little under half a million bytes: it fits the first buffer size and exceeds the
  // second, so both ways of sorting are compared.
  for (const char* buffer : {"10000000", "100000"}) {
    for (const char* threads : {"1", "4"}) {
      // The folder name carries the thread count, so the two results stand side by side; the
      // second buffer size then overwrites them.
      WriteScript("job.qmj", std::string("Output Path=out") + threads +
                                 "\r\nBuffer File Size=" + buffer + "\r\n");
      const test::ProgramResult result =
          Run({"--threads", threads, "-c", "job.qmj", "-f", dir_ / "data/big.csv"});
      EXPECT_EQ(result.status, 0) << result.error;
    }
    EXPECT_EQ(ReadFile(dir_ / "out1/big.csv"), ReadFile(dir_ / "out4/big.csv")) << buffer;
  }

  const test::ProgramResult none = Run({"-j", "0", "-c", "job.qmj"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.error.find("-j: \"0\" is out of range"), std::string::npos);
}

}  // namespace
}  // namespace qm
