// A job composed of options on the command line, run by the built program:
// each option against the same job written as a script, the script that
// --save-script writes, the listing of --list, and the command lines that
// cannot be used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>

#include "app/job_options.h"
#include "tests/support/batch_fixture.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::WriteFile;

// Every file below `folder`, by its relative path, with its bytes.
std::string Tree(const std::string& folder) {
  std::string tree;
  if (!std::filesystem::exists(folder)) return tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    tree += path.substr(folder.size()) + ":\n" + ReadFile(path);
  }
  return tree;
}

class ComposedJobTest : public test::BatchFixture {
 protected:
  ComposedJobTest() {
    CreateFolder(dir_ / "data/sub");
    WriteFile(dir_ / "data/a.csv",
              "id,name,qty\r\n2,beta,7\r\n10,delta,1\r\n1,alpha,3\r\n1,alpha,3\r\n3,Gamma,5\r\n");
    WriteFile(dir_ / "data/b.csv", "id,name,qty\n9,x,1\n8,\"y,z\",2\n");
    WriteFile(dir_ / "data/sub/c.csv", "id,name,qty\n5,e,0\n4,d,9\n");
    WriteFile(dir_ / "data/t.tsv", "2\tb\n1\ta\n");
    WriteFile(dir_ / "data/q.txt", "2,\"b\nb\"\r\n1,\"a\r\na,a\"\r\n");
    WriteFile(dir_ / "base.qmj",
              "[Action]\nOutput format=<<3>>-<<1>>\nSort format=2\nDelimiter=,\nSkip Lines=1\n");
  }
};

TEST_F(ComposedJobTest, EachOptionWritesWhatItsScriptEntryWrites) {
  const struct {
    std::vector<std::string> options;
    std::string entries;  // the same job as a script
    std::string files;
  } cases[] = {
      {{"-k", "2D", "-t", ",", "--format", "<<2>>;<<1>>"},
       "Sort format=2D\nDelimiter=,\nOutput format=<<2>>;<<1>>\n",
       "data/*.csv"},
      {{"--sort=1", "--delimiter=,", "--skip=1", "--format=<<1>>"},
       "Sort format=1\nDelimiter=,\nSkip Lines=1\nOutput format=<<1>>\n",
       "data/*.csv"},
      {{"-u", "-k2", "-t,", "--format", "<<2>>"},
       "Delete Duplicates=1\nSort format=2\nDelimiter=,\nOutput format=<<2>>\n",
       "data/a.csv"},
      // Each -k adds its keys after those before it, as in sort(1).
      {{"-k", "2", "-k", "1D", "-t", ",", "--format", "<<2>>;<<1>>"},
       "Sort format=2;1D\nDelimiter=,\nOutput format=<<2>>;<<1>>\n",
       "data/*.csv"},
      {{"-r", "-k", "1D", "-t", ",", "--format", "<<1>>"},
       "Search Subdirectories=1\nSort format=1D\nDelimiter=,\nOutput format=<<1>>\n",
       "data/*.csv"},
      // Sorted through temporary runs.
      {{"-S", "24", "-k", "1", "-t", ",", "--format", "<<2>>,<<1>>"},
       "Buffer File Size=24\nSort format=1\nDelimiter=,\nOutput format=<<2>>,<<1>>\n",
       "data/a.csv"},
      {{"-t", "\\t", "-k", "2", "--format", "<<2>>\t<<1>>"},
       "Delimiter=\\t\nSort format=2\nOutput format=<<2>>\t<<1>>\n",
       "data/*.tsv"},
      // Without --format every column of the first file, joined by the delimiter.
      {{"-k", "2", "-t", ","},
       "Output format=<<1>>,<<2>>,<<3>>\nSort format=2\nDelimiter=,\n",
       "data/*.csv"},
      {{"--skip", "1", "-H", "-k", "1", "-t", ",", "--format", "<<3W-4F0>>;<<2>>"},
       "Skip Lines=1\nKeep Skipped Lines=1\nSort format=1\nDelimiter=,\n"
       "Output format=<<3W-4F0>>;<<2>>\n",
       "data/*.csv"},
      {{"-t", "\\t"}, "Output format=<<1>>\t<<2>>\nDelimiter=\\t\n", "data/t.tsv"},
      // Records across line breaks, whose columns the default counts too.
      {{"--quoted-breaks", "-k", "1", "-t", ","},
       "Quoted Line Breaks=1\nOutput format=<<1>>,<<2>>\nSort format=1\nDelimiter=,\n",
       "data/q.txt"},
      {{"--quoted-breaks", "-k", "1", "-t", ",", "-S", "12", "--format", "<<2>>;<<1>>"},
       "Quoted Line Breaks=1\nBuffer File Size=12\nSort format=1\nDelimiter=,\n"
       "Output format=<<2>>;<<1>>\n",
       "data/q.txt"},
      {{}, "Output format=<<1>>\n", "data/b.csv"},
      // A script's entries with options over them.
      {{"-c", "base.qmj", "-k", "1D", "-u"},
       "Output format=<<3>>-<<1>>\nSort format=1D\nDelimiter=,\nSkip Lines=1\n"
       "Delete Duplicates=1\n",
       "data/*.csv"},
  };
  int row = 0;
  for (const auto& c : cases) {
    const std::string by_script = "script" + std::to_string(row);
    const std::string by_options = "options" + std::to_string(row++);
    WriteFile(dir_ / "job.qmj", "[Action]\n" + c.entries + "Output Path=" + by_script + "\n");
    const test::ProgramResult script = Run({"/Cjob.qmj", "/F" + c.files});
    EXPECT_EQ(script.status, 0) << script.error;
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-O", by_options, c.files});
    const test::ProgramResult options = Run(arguments);
    EXPECT_EQ(options.status, 0) << options.error;
    EXPECT_EQ(options.error, "");
    EXPECT_NE(Tree(dir_ / by_script), "") << c.entries;
    EXPECT_EQ(Tree(dir_ / by_options), Tree(dir_ / by_script)) << c.entries;
  }
}

// Among the switches /C and /F every option means what it means in the
// options grammar: a job option replaces the script's entry, --list lists
// and --save-script saves.
TEST_F(ComposedJobTest, OptionsAmongTheSwitchesMeanWhatTheyMeanAsOptions) {
  const std::vector<std::string> cases[] = {
      {"-u"},
      {"-k", "2", "-k", "1D"},
      {"-ur", "--skip=0", "-S", "24"},
      {"-t", ";", "--format", "<<1>>"},
      {"--format", "<<2>>", "-j", "1"},
  };
  int row = 0;
  for (const std::vector<std::string>& options : cases) {
    const std::string by_switches = "switches" + std::to_string(row);
    const std::string by_options = "options" + std::to_string(row++);
    std::vector<std::string> switches = {"/Cbase.qmj"};
    switches.insert(switches.end(), options.begin(), options.end());
    switches.insert(switches.end(), {"-O", by_switches, "/Fdata/*.csv"});
    const test::ProgramResult result = Run(switches);
    EXPECT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(result.error, "");
    std::vector<std::string> composed = {"-c", "base.qmj"};
    composed.insert(composed.end(), options.begin(), options.end());
    composed.insert(composed.end(), {"-O", by_options, "data/*.csv"});
    EXPECT_EQ(Run(composed).status, 0);
    EXPECT_NE(Tree(dir_ / by_switches), "") << options.front();
    EXPECT_EQ(Tree(dir_ / by_switches), Tree(dir_ / by_options)) << options.front();
  }

  const test::ProgramResult listed = Run({"/Cbase.qmj", "/Fdata/*.csv", "--list", "-O", "out/"});
  EXPECT_EQ(listed.status, 0) << listed.error;
  EXPECT_EQ(listed.output, "data/a.csv\tout/a.csv\ndata/b.csv\tout/b.csv\n");
  const test::ProgramResult saved =
      Run({"/Cbase.qmj", "-k", "1D", "--save-script", "saved.qmj", "/Fdata/a.csv"});
  EXPECT_EQ(saved.status, 0) << saved.error;
  EXPECT_EQ(ReadFile(dir_ / "saved.qmj"),
            "[Action]\r\nOutput format=<<3>>-<<1>>\r\nFile Name=data/a.csv\r\n"
            "Search Subdirectories=0\r\nSort format=1D\r\nDelimiter=,\r\nSkip Lines=1\r\n"
            "Keep Skipped Lines=0\r\nDelete Duplicates=0\r\nOutput Path=\r\n"
            "Buffer File Size=1000000\r\n");
}

// The header stays on top, its columns reordered and filled as the data's
// but not rewritten; also through runs, and in the input itself.
TEST_F(ComposedJobTest, KeptSkippedLinesHeadEveryOutput) {
  const std::string expected =
      "0qty;name\r\n0003;ALPHA\r\n0003;ALPHA\r\n0007;BETA\r\n0005;GAMMA\r\n0001;DELTA\r\n";
  const std::vector<std::string> job = {
      "--skip", "1", "-H", "-k", "1", "-t", ",", "--format", "<<3W-4F0>>;<<2\t+[a-z]\t%1>\t>>"};
  const std::pair<std::vector<std::string>, std::string> runs[] = {
      {{"-O", "out"}, "out/a.csv"},
      {{"-S", "24", "-O", "runs"}, "runs/a.csv"},
      {{"-O", "data"}, "data/a.csv"},  // in place
  };
  for (const auto& [options, written] : runs) {
    std::vector<std::string> arguments = job;
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back("data/a.csv");
    const test::ProgramResult result = Run(arguments);
    EXPECT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(ReadFile(dir_ / written), expected) << written;
  }
  EXPECT_EQ(ListFolder(dir_ / "tmp"), "");
}

// Standard input to standard output, against the same options on the file.
TEST_F(ComposedJobTest, StandardInputIsSortedToStandardOutput) {
  std::string big = "id,name\n";
  for (int i = 0; i < 300; ++i)
    big += std::to_string(i * 37 % 101) + ",n" + std::to_string(i) + "\n";
  WriteFile(dir_ / "data/big.csv", big);
  const struct {
    std::vector<std::string> options;
    std::string file;
    bool dash;  // the operand "-" rather than none
  } cases[] = {
      {{"-k", "2D", "-t", ",", "--format", "<<2>>;<<1>>"}, "data/a.csv", true},
      {{"-k", "1", "-t", ",", "--skip", "1", "-u"}, "data/a.csv", false},
      {{"-k", "2", "-t", ",", "--skip", "1", "-H", "--format", "<<2>>;<<1>>"}, "data/b.csv", true},
      // Without --format every column, counted in what standard input holds.
      {{"-k", "2", "-t", ","}, "data/b.csv", false},
      {{"-c", "base.qmj", "-k", "1D"}, "data/a.csv", true},
      // More than the buffer: through a temporary copy and runs.
      {{"-S", "200", "-k", "1", "-t", ","}, "data/big.csv", false},
  };
  int row = 0;
  for (const auto& c : cases) {
    const std::string out = "out" + std::to_string(row++);
    std::vector<std::string> on_file = c.options;
    on_file.insert(on_file.end(), {"-O", out, c.file});
    ASSERT_EQ(Run(on_file).status, 0) << c.file;
    std::vector<std::string> on_streams = c.options;
    if (c.dash) on_streams.push_back("-");
    // Through a pipe, which cannot be read twice.
    const test::ProgramResult streamed =
        Run(on_streams, "rm -f pipe; mkfifo pipe; cat " + c.file + " > pipe & exec < pipe");
    EXPECT_EQ(streamed.status, 0) << streamed.error;
    EXPECT_EQ(streamed.error, "");
    const std::string name = c.file.substr(c.file.rfind('/'));
    EXPECT_EQ(streamed.output, ReadFile(dir_ / out + name)) << c.file;
  }
  EXPECT_EQ(ListFolder(dir_ / "tmp"), "");

  const test::ProgramResult listed = Run({"--list", "-"});
  EXPECT_EQ(listed.output, "-\t-\n");
  const test::ProgramResult empty = Run({"-k", "1"}, "exec < /dev/null");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.error, "quillmere: \"standard input\" is empty; there is nothing to sort.\n");
}

// The case changes of a replacement take the character set from the locale
// the environment names.
TEST_F(ComposedJobTest, CaseChangesFollowTheLocaleOfTheEnvironment) {
  WriteFile(dir_ / "data/words.txt", "café\nÉCOLE\n");
  const struct {
    const char* locale;
    std::string output;
  } cases[] = {
      {"C.UTF-8", "CAFÉ\nÉCOLE\n"},
      {"C", "CAFé\nÉCOLE\n"},
  };
  for (const auto& c : cases) {
    const test::ProgramResult result =
        Run({"-k1", "-t,", "--format", "<<1\t*\t%1>\t>>", "-"},
            std::string("LC_ALL=") + c.locale + "; export LC_ALL; exec < data/words.txt");
    EXPECT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(result.output, c.output) << c.locale;
  }
}

// A reader that has had enough ends the run quietly, as it ends any command
// in a pipeline, and takes the temporary files with it.
TEST_F(ComposedJobTest, AClosedPipeEndsTheRunQuietly) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += std::to_string(i * 7919 % 100003) + ",some text\n";
  WriteFile(dir_ / "data/big.csv", big);
  WriteFile(dir_ / "pipe.sh",
            "{ \"$1\" -S 1000000 -k 1 -t , < data/big.csv; echo $? > status; } | head -c 1 "
            ">/dev/null\n");
  const test::ProgramResult result = Run({}, "exec /bin/sh pipe.sh \"$0\"");
  EXPECT_EQ(ReadFile(dir_ / "status"), "141\n");
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(ListFolder(dir_ / "tmp"), "");
}

TEST_F(ComposedJobTest, ASavedScriptRunsTheSameJob) {
  const std::vector<std::string> job = {"-k", "2D", "-t", ",", "--skip", "1", "-u", "-r"};
  std::vector<std::string> save = job;
  save.insert(save.end(), {"--save-script", "saved.qmj", "data/*.csv"});
  const test::ProgramResult saved = Run(save);
  EXPECT_EQ(saved.status, 0) << saved.error;
  // The output folder stays open, to follow the files the script runs on.
  EXPECT_EQ(ReadFile(dir_ / "saved.qmj"),
            "[Action]\r\nOutput format=<<1>>,<<2>>,<<3>>\r\nFile Name=data/*.csv\r\n"
            "Search Subdirectories=1\r\nSort format=2D\r\nDelimiter=,\r\nSkip Lines=1\r\n"
            "Keep Skipped Lines=0\r\nDelete Duplicates=1\r\nOutput Path=\r\n"
            "Buffer File Size=1000000\r\n");
  EXPECT_EQ(ListFolder(dir_.path()), "base.qmj config data out saved.qmj tmp");  // nothing was run

  std::vector<std::string> direct = job;
  direct.insert(direct.end(), {"-O", "direct", "data/*.csv"});
  EXPECT_EQ(Run(direct).status, 0);
  EXPECT_EQ(Run({"-c", "saved.qmj", "-O", "from-script"}).status, 0);
  EXPECT_NE(Tree(dir_ / "direct"), "");
  EXPECT_EQ(Tree(dir_ / "from-script"), Tree(dir_ / "direct"));
}

TEST_F(ComposedJobTest, ListShowsEachFileWithItsOutputAndRunsNothing) {
  const test::ProgramResult listed =
      Run({"--list", "-r", "data/*.csv", "-O", "out/", "data/t.tsv"});
  EXPECT_EQ(listed.status, 0) << listed.error;
  EXPECT_EQ(listed.output,
            "data/a.csv\tout/a.csv\ndata/b.csv\tout/b.csv\ndata/sub/c.csv\tout/sub/c.csv\n"
            "data/t.tsv\tout/t.tsv\n");
  EXPECT_EQ(ListFolder(dir_ / "out"), "");

  // The default output folder lies beside the input folder; a
  // specification that selects nothing says so.
  WriteFile(dir_ / "data/tab\tname.csv", "1\n");
  const test::ProgramResult partly = Run({"--list", "data/*.none", "data/tab*.csv"});
  EXPECT_EQ(partly.status, 3);
  EXPECT_EQ(partly.output, "data/tab\\tname.csv\toutput/tab\\tname.csv\n");
  EXPECT_EQ(partly.error, "quillmere: No file matches \"data/*.none\".\n");
}

TEST_F(ComposedJobTest, EachFileSpecificationRunsInTurn) {
  WriteFile(dir_ / "data/bad.csv", "\x01\n");
  const struct {
    std::vector<std::string> files;
    int status;
    const char* written;
  } cases[] = {
      {{"data/a.csv", "data/t.tsv"}, 0, "a.csv t.tsv"},
      {{"data/*.none", "data/b.csv"}, 3, "b.csv"},
      {{"data/bad.csv", "data/*.none", "data/a.csv"}, 1, "a.csv"},
  };
  int row = 0;
  for (const auto& c : cases) {
    const std::string out = "out" + std::to_string(row++);
    std::vector<std::string> arguments = {"-k1", "-O", out};
    arguments.insert(arguments.end(), c.files.begin(), c.files.end());
    EXPECT_EQ(Run(arguments).status, c.status) << c.files.front();
    EXPECT_EQ(ListFolder(dir_ / out), c.written) << c.files.front();
  }
}

// Two inputs whose outputs fall on one file: the first is written, and the
// later one fails rather than replace it, over file specifications and
// within one. The next command replaces it as ever.
TEST_F(ComposedJobTest, AnOutputIsWrittenOnceByACommand) {
  const auto not_written = [](const std::string& input, const std::string& output,
                              const std::string& earlier) {
    return "quillmere: \"" + input + "\" was not written: its output \"" + output +
           "\" was already written from \"" + earlier + "\" in this run.\n";
  };
  CreateFolder(dir_ / "x");
  WriteFile(dir_ / "x/a.csv", "4\n3\n");
  test::ProgramResult result = Run({"-k1", "-O", "out", "data/t.tsv", "data/a.csv", "x/a.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.error, not_written("x/a.csv", "out/a.csv", "data/a.csv"));
  EXPECT_EQ(ListFolder(dir_ / "out"), "a.csv t.tsv");
  EXPECT_EQ(ReadFile(dir_ / "out/a.csv").substr(0, 8), "1,alpha,");

  // Within one file specification, through two names of one output folder.
  for (const char* folder : {"two", "two/link", "two/sub", "out2", "out2/sub"})
    CreateFolder(dir_ / folder);
  WriteFile(dir_ / "two/link/c.csv", "6\n5\n");
  WriteFile(dir_ / "two/sub/c.csv", "8\n7\n");
  ASSERT_EQ(::symlink("sub", (dir_ / "out2/link").c_str()), 0);
  result = Run({"-k1", "-r", "-O", "out2", "two/*.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.error, not_written("two/sub/c.csv", "out2/sub/c.csv", "two/link/c.csv"));
  EXPECT_EQ(ReadFile(dir_ / "out2/sub/c.csv"), "5\n6\n");

  result = Run({"-k1", "-O", "out", "x/a.csv"});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ReadFile(dir_ / "out/a.csv"), "3\n4\n");
}

TEST_F(ComposedJobTest, CommandLinesThatCannotBeUsed) {
  const std::string try_help = "Try 'quillmere --help'.\n";
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string error;
  } cases[] = {
      {{"--skip", "x", "data/a.csv"}, 2, "quillmere: --skip: \"x\" is not a number.\n" + try_help},
      {{"-S", "0", "data/a.csv"},
       2,
       "quillmere: -S: \"0\" is out of range (1 to 2147483647).\n" + try_help},
      {{"-k", "2X", "data/a.csv"},
       2,
       "quillmere: -k: \"2X\" is not a Sort format (e.g. 2D;1AS: column 2 descending, then "
       "column 1 ascending and case-sensitive).\n" +
           try_help},
      {{"--frobnicate"}, 2, "quillmere: --frobnicate: unknown option.\n" + try_help},
      // Among the switches an option is read and refused as it is above.
      {{"/Cbase.qmj", "--frobnicate"}, 2, "quillmere: --frobnicate: unknown option.\n" + try_help},
      {{"/Cbase.qmj", "/Fdata/a.csv", "-S", "0"},
       2,
       "quillmere: -S: \"0\" is out of range (1 to 2147483647).\n" + try_help},
      {{"/Fdata/a.csv", "-u"},
       2,
       "quillmere: No script given: batch mode runs a script (/C<script> or -c SCRIPT).\n" +
           try_help},
      {{"-k1", "data/a.csv", "-t"}, 2, "quillmere: -t: a value must follow.\n" + try_help},
      {{"-k", "1"},
       2,
       "quillmere: No file specification: name the files after the options, or give a script "
       "whose \"File Name\" names them.\n" +
           try_help},
      {{"-c", "missing.qmj", "data/a.csv"}, 2, "quillmere: \"missing.qmj\" was not found.\n"},
      {{"--save-script", "x.qmj", "data/a.csv", "data/b.csv"},
       2,
       "quillmere: --save-script: a script holds one file specification, and 2 are given.\n" +
           try_help},
      {{"--save-script", "x.qmj", "-k", "1"},
       2,
       "quillmere: --save-script: without --format the Output format is made from the first "
       "file, and no file specification is given.\n" +
           try_help},
      // An entry ends with its line.
      {{"--save-script", "x.qmj", "--format", "<<1>>\n<<2>>", "data/a.csv"},
       2,
       "quillmere: --format: a script cannot hold a line break.\n" + try_help},
      {{"--save-script", "x.qmj", "-k1", "-t", "\r", "data/a.csv"},
       2,
       "quillmere: --delimiter: a script cannot hold a line break.\n" + try_help},
      {{"--save-script", "x.qmj", "-O", "sorted\r\n", "data/a.csv"},
       2,
       "quillmere: --output-dir: a script cannot hold a line break.\n" + try_help},
      {{"--save-script", "x.qmj", "--format", "<<1>>", "data/a\n.csv"},
       2,
       "quillmere: The file specification \"data/a\\n.csv\": a script cannot hold a line "
       "break.\n" +
           try_help},
      {{"--save-script", "x.qmj", "data/*.none"},
       3,
       "quillmere: No file matches \"data/*.none\".\n"},
      {{"-k", "1", "data/*.none"}, 3, "quillmere: No file matches \"data/*.none\".\n"},
      {{"-k", "1", "data/"}, 3, "quillmere: No mask: add one, e.g. data/*.csv\n"},
  };
  for (const auto& c : cases) {
    const test::ProgramResult result = RunAtTerminal(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments.front();
    EXPECT_EQ(result.error, c.error) << c.arguments.front();
  }
  EXPECT_EQ(ListFolder(dir_.path()), "base.qmj config data out tmp");  // nothing was written
}

TEST_F(ComposedJobTest, HelpListsEveryOptionWithAnExample) {
  const test::ProgramResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* example : {"-c jobs/", "-f '", "-k '2D;1AS;3N'", "--format '<<2>>;<<1>>'",
                              "-t '\\t'", "--skip 1", "-u -k 1", "-r '", "-S 50000000",
                              "-O /data/sorted", "-j 4", "--save-script jobs/", "--list -r"}) {
    EXPECT_NE(help.output.find(example), std::string::npos) << example;
  }
  EXPECT_EQ(Run({"--version"}).output.rfind("quillmere ", 0), 0u);
}

// The help is made from the option table: each option of the table opens a
// line of it, and every option it names, also in its prose and examples
// ("-k2D" names -k), is one of the table's.
TEST_F(ComposedJobTest, HelpNamesExactlyTheOptionsOfTheTable) {
  const test::ProgramResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  std::set<std::string> table;
  for (const OptionSpec& option : OptionTable()) {
    const std::string long_name = "--" + std::string(option.long_name);
    const std::string short_name =
        option.short_name != '\0' ? std::string{'-', option.short_name} : std::string();
    const std::string heading =
        "\n  " + (short_name.empty() ? "    " : short_name + ", ") + long_name + " ";
    EXPECT_NE(help.output.find(heading), std::string::npos) << long_name;
    table.insert(long_name);
    if (!short_name.empty()) table.insert(short_name);
  }
  const std::regex named(R"((?:^|[\s('"])(--[A-Za-z][A-Za-z-]*|-[A-Za-z]))");
  std::set<std::string> named_in_help;
  for (auto match = std::sregex_iterator(help.output.begin(), help.output.end(), named);
       match != std::sregex_iterator(); ++match) {
    named_in_help.insert((*match)[1]);
  }
  EXPECT_EQ(named_in_help, table);
}

}  // namespace
}  // namespace qm
