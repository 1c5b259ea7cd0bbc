// Runs of the built program on the smallest files that show how real tables
// lost data without a word: each row names what it guards, the files it
// starts from, the command, and everything the run must leave behind.
#include <locale.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/batch_fixture.h"

namespace qm {
namespace {

using test::ReadFile;
using test::WriteFile;

using Files = std::vector<std::pair<std::string, std::string>>;

// One run of the program and what must come of it. Rows are filled in by position, so a new field
// belongs at the end with a default, as locale has; elsewhere it would shift the values of the
// existing rows.
struct Row {
  const char* guards;
  Files inputs;  // below the test's folder, which the program runs in
  std::vector<std::string> arguments;
  std::string shell_setup;  // such as a redirection of standard input
  // Lines that were reported but still sorted leave this at 0; only the row whose file could not
  // be sorted has 1.
  int status;
  std::string output;  // on standard output
  std::string error;   // on standard error, where "@" stands for the test's folder
  // Empty for the rows that read standard input, whose result goes to standard output; no file is
  // checked then.
  Files outputs;       // files the run must have written, with their bytes
  std::string locale = {};  // one the row needs, which this machine may lack
};

bool LocaleExists(const std::string& name) {
  // Only the character set matters here. newlocale builds a separate handle, so the test process
  // keeps its own locale, and a null handle means that the locale could not be had.
  const locale_t locale = ::newlocale(LC_CTYPE_MASK, name.c_str(), locale_t{});
  if (locale == locale_t{}) return false;
  ::freelocale(locale);
  return true;
}

// All rows run in one test and so share one folder, which is why Check has to reset it between
// them.
class RealDataTest : public test::BatchFixture {
 protected:
  // Each row starts from its own files alone.
  void Check(const Row& row) {
    // A missing locale passes the row over with a note instead of failing it, before any folder is
    // touched.
    if (!row.locale.empty() && !LocaleExists(row.locale)) {
      std::printf("passed over, without the locale %s: %s\n", row.locale.c_str(), row.guards);
      return;
    }
    // Results of an earlier row must not pass for this one's. job.qmj lies above these folders and
    // stays, but the rows that use it write their own copy.
    for (const char* folder : {"data", "out"}) {
      std::filesystem::remove_all(dir_ / folder);
      CreateFolder(dir_ / folder);
    }
    for (const auto& [path, content] : row.inputs) {
      // data/sub/w.csv needs data/sub first; for job.qmj the parent is the test's folder itself,
      // and creating an existing folder does nothing.
      std::filesystem::create_directories(std::filesystem::path(dir_ / path).parent_path());
      WriteFile(dir_ / path, content);
    }
    const test::ProgramResult result = Run(row.arguments, row.shell_setup);
    EXPECT_EQ(result.status, row.status) << row.guards << "\n" << result.error;
    EXPECT_EQ(result.output, row.output) << row.guards;
    // Compared whole, so a row with an empty error also proves that nothing was reported.
    EXPECT_EQ(result.error, Expand(row.error)) << row.guards;
    for (const auto& [path, content] : row.outputs) {
      // Compared byte for byte, so a change of line ends from CR LF to LF shows.
      EXPECT_EQ(ReadFile(dir_ / path), content) << row.guards << ": " << path;
    }
  }

 private:
  std::string Expand(std::string text) const {
    // Each search starts again from the front, so the folder's path must not contain "@" itself,
    // or the loop would never end.
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) {
      text.replace(at, 1, dir_.path());
    }
    return text;
  }
};

TEST_F(RealDataTest, Table) {
  // The quoted field holds a bare line feed while the records end in CR LF. Read as lines, the
  // second half, STE 102 SAN JOSE, has no second column; it sorts before 002272 and C404D8, and
  // the first line end after the header, a line feed, is used for the output. The text is 121
  // bytes, more than the 80 and 100 given to -S, so those rows go through temporary files.
  const std::string oui =
      "Registry,Assignment,Organization Name\r\n"
      "MA-L,C404D8,\"160 E Tasman Dr\nSTE 102 SAN JOSE \"\r\n"
      "MA-L,002272,American Micro-Fuel\r\n";
  // In the row of wide lines, b has 4 columns and c has 7 against a definition of 3, hence 2
  // lines, up to 7. The rewrite row replaces the last three bytes with "#": abcd gives a#,
  // abcdefghij gives abcdefg#. In the UTF-8 row the literal is split after \x9f because the e or E
  // that follows is a hexadecimal digit and would be read into the escape. There c3 a9 becomes c3
  // 89 as one character, while under the single-byte locale e9 becomes c9.
  const Row rows[] = {
      {"without --format every line is written whole, whatever its columns",
       {{"data/debian.csv", "version,codename,series\n2.0,Hamm,hamm\n,Sid,sid,x,y\n1.1,Buzz,\n"}},
       {"-k1", "-t,", "--skip", "1", "-"},
       "exec < data/debian.csv",
       0,
       ",Sid,sid,x,y\n1.1,Buzz,\n2.0,Hamm,hamm\n",
       "",
       {}},
      {"and so over a tree of files of different widths",
       {{"data/a.csv", "b,2\na,1\n"}, {"data/sub/w.csv", "z,1,2,3,4,5,6,7,8,9\ny,0\n"}},
       {"-k1", "-t,", "-r", "-O", "out", "data/*.csv"},
       "",
       0,
       "",
       "",
       {{"out/a.csv", "a,1\nb,2\n"}, {"out/sub/w.csv", "y,0\nz,1,2,3,4,5,6,7,8,9\n"}}},
      {"a default definition reports the lines wider than it",
       {{"data/wide.csv", "a,1,x\nb,2,x,y\nc,3,x,y,z,1,2\n"},
        {"job.qmj", "[Action]\nOutput format=<<1>>,<<2>>,<<3>>\nSort format=1D\nDelimiter=,\n"}},
       {"-c", "job.qmj", "-O", "out", "data/wide.csv"},
       "",
       0,
       "",
       "quillmere: \"data/wide.csv\": 2 lines have more than the 3 columns that the output "
       "definition writes (up to 7).\n",
       {{"out/wide.csv", "c,3,x\nb,2,x\na,1,x\n"}}},
      {"a definition that picks columns on purpose says nothing",
       {{"data/wide.csv", "a,1,x\nb,2,x,y\n"},
        {"job.qmj", "[Action]\nOutput format=<<2>>,<<1>>\nSort format=1\nDelimiter=,\n"}},
       {"-c", "job.qmj", "-O", "out", "data/wide.csv"},
       "",
       0,
       "",
       "",
       {{"out/wide.csv", "1,a\n2,b\n"}}},
      {"a record split by a line break inside quotes is reported, in memory",
       {{"data/oui.csv", oui}},
       {"-k2", "-t,", "--skip", "1", "-O", "out", "data/oui.csv"},
       "",
       0,
       "",
       "quillmere: \"data/oui.csv\": 1 line ends inside quotes; a line break inside a quoted "
       "field is not supported, and that record was sorted as separate lines.\n",
       // The first line end after the header is the one inside the quotes.
       {{"out/oui.csv", "STE 102 SAN JOSE \"\nMA-L,002272,American Micro-Fuel\n"
                        "MA-L,C404D8,\"160 E Tasman Dr\n"}}},
      {"and through temporary files, read from standard input",
       {{"data/oui.csv", oui}},
       {"-k2", "-t,", "--skip", "1", "-S", "80", "-"},
       "exec < data/oui.csv",
       0,
       "STE 102 SAN JOSE \"\nMA-L,002272,American Micro-Fuel\nMA-L,C404D8,\"160 E Tasman Dr\n",
       "quillmere: \"standard input\": 1 line ends inside quotes; a line break inside a quoted "
       "field is not supported, and that record was sorted as separate lines.\n",
       {}},
      {"with --quoted-breaks such a record is sorted whole, and the line end is the one outside",
       {{"data/oui.csv", oui}},
       {"--quoted-breaks", "-k2", "-t,", "--skip", "1", "-O", "out", "data/oui.csv"},
       "",
       0,
       "",
       "",
       {{"out/oui.csv", "MA-L,002272,American Micro-Fuel\r\n"
                        "MA-L,C404D8,\"160 E Tasman Dr\nSTE 102 SAN JOSE \"\r\n"}}},
      {"and so through temporary files, read from standard input",
       {{"data/oui.csv", oui}},
       {"--quoted-breaks", "-k2", "-t,", "--skip", "1", "-S", "100", "-"},
       "exec < data/oui.csv",
       0,
       "MA-L,002272,American Micro-Fuel\r\nMA-L,C404D8,\"160 E Tasman Dr\nSTE 102 SAN JOSE \"\r\n",
       "",
       {}},
      {"a quote that no later one closes fails the file, naming its line",
       {{"data/open.csv", "id,name\n1,\"a\n2,b\n"}},
       {"--quoted-breaks", "-k1", "-t,", "-"},
       "exec < data/open.csv",
       1,
       "",
       "quillmere: The quote opened on line 2 of \"standard input\" is still open at the end of "
       "the file; the file was not sorted.\n",
       {}},
      {"a rewrite finds the match after an optional element that matched nothing",
       {{"data/a.txt", "abcd\nabcdefghij\n"}},
       {"--format", "<<1\t+3-3*(B)$\t#\t>>", "-O", "out", "data/a.txt"},
       "",
       0,
       "",
       "",
       {{"out/a.txt", "a#\nabcdefg#\n"}}},
      {"a name without extension selects the file of that name",
       {{"data/misc_airport", "LHR:London\nAMS:Amsterdam\n"}},
       {"-k2", "-t:", "-O", "out", "data/misc_airport"},
       "",
       0,
       "",
       "",
       {{"out/misc_airport", "AMS:Amsterdam\nLHR:London\n"}}},
      {"wildcards take the line breaks of a name like any other byte",
       {{"data/new\nline.csv", "b\na\n"}, {"data/cr\r.csv", "d\nc\n"}},
       {"-k1", "-O", "out", "data/*.csv"},
       "",
       0,
       "",
       "",
       {{"out/new\nline.csv", "a\nb\n"}, {"out/cr\r.csv", "c\nd\n"}}},
      {"every -f among the switches runs, in order",
       {{"data/a.csv", "2,b\n1,a\n"}, {"data/b.csv", "4,d\n3,c\n"},
        {"job.qmj", "[Action]\nOutput format=<<2>>\nSort format=1\nDelimiter=,\nOutput Path=out\n"}},
       {"/Cjob.qmj", "-f", "data/a.csv", "-f", "data/b.csv"},
       "",
       0,
       "",
       "",
       {{"out/a.csv", "a\nb\n"}, {"out/b.csv", "c\nd\n"}}},
      {"capitals follow the locale's character set: whole UTF-8 characters",
       {{"data/a.txt", "caf\xc3\xa9 stra\xc3\x9f""e\n"}},
       {"--format", "<<1\t*\t%1>\t>>", "-"},
       "export LC_ALL=C.UTF-8; exec < data/a.txt",
       0,
       "CAF\xc3\x89 STRA\xc3\x9f""E\n",
       "",
       {}},
      {"and the bytes of a single-byte locale",
       {{"data/a.txt", "caf\xe9\n"}},
       {"--format", "<<1\t*\t%1>\t>>", "-"},
       "export LC_ALL=en_US.ISO-8859-1; exec < data/a.txt",
       0,
       "CAF\xc9\n",
       "",
       {},
       "en_US.ISO-8859-1"},
  };
  // A failed expectation does not stop the loop, so one run reports on the later rows too.
  for (const Row& row : rows) Check(row);
}

}  // namespace
}  // namespace qm
