// Which files the batch program takes as inputs: never the program's own
// temporaries or earlier outputs, and a specification typed as in a shell
// (without a folder) means the current folder.
#include <filesystem>

#include "tests/support/batch_fixture.h"

namespace qm {
namespace {

using test::ListFolder;
using test::ReadFile;
using test::WriteFile;

class FileSelectionTest : public test::BatchFixture {
 protected:
  FileSelectionTest() {
    CreateFolder(dir_ / "data/sub");
    WriteFile(dir_ / "data/a.csv", "2,b\n1,a\n");
    WriteFile(dir_ / "data/sub/c.csv", "4,d\n3,c\n");
  }

  // A job that sorts on the first column, with these entries after the usual ones.
  void WriteScript(const std::string& entries) {
    WriteFile(dir_ / "job.qmj",
              "[Action]\nOutput format=<<1>>,<<2>>\nSort format=1\nDelimiter=,\n" + entries);
  }
  test::ProgramResult RunJob(const std::string& files) { return Run({"/Cjob.qmj", "/F" + files}); }
};

TEST_F(FileSelectionTest, TheProgramsTemporariesAreNeverInputs) {
  // Another run's unfinished output beside the files it replaces.
  WriteScript("Output Path=" + (dir_ / "data") + "\n");
  WriteFile(dir_ / "data/.a.csv.QMab12Z9", "2,y\n1,x\n");
  test::ProgramResult result = RunJob(dir_ / "data/*");
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ReadFile(dir_ / "data/a.csv"), "1,a\n2,b\n");
  EXPECT_EQ(ReadFile(dir_ / "data/.a.csv.QMab12Z9"), "2,y\n1,x\n");
  EXPECT_EQ(ListFolder(dir_ / "data"), ".a.csv.QMab12Z9 a.csv sub");

  // A sort run in the temporary folder, named here otherwise than TMPDIR.
  WriteScript("Output Path=" + (dir_ / "out") + "\n");
  WriteFile(dir_ / "tmp/QMcd34Y8", "9,run\n");
  WriteFile(dir_ / "tmp/b.csv", "6,f\n5,e\n");
  result = RunJob("tmp/*");
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ListFolder(dir_ / "out"), "b.csv");
}

TEST_F(FileSelectionTest, ASpecificationWithoutAFolderMeansTheCurrentOne) {
  WriteFile(dir_ / "top.csv", "8,h\n7,g\n");
  CreateFolder(dir_ / "sub");
  WriteFile(dir_ / "sub/low.csv", "6,f\n5,e\n");
  const struct {
    const char* specification;
    const char* search_subdirectories;
    const char* output;  // below the default output folder
  } cases[] = {
      {"*.csv", "0", "top.csv"},
      {"top.csv", "1", "top.csv"},
      {";sub/*.csv", "1", "sub/low.csv"},
  };
  for (const auto& c : cases) {
    WriteScript(std::string("Search Subdirectories=") + c.search_subdirectories + "\n");
    const test::ProgramResult result = RunJob(c.specification);
    EXPECT_EQ(result.status, 0) << c.specification << ": " << result.error;
    EXPECT_EQ(result.error, "") << c.specification;
    const std::string output = dir_ / "output/" + c.output;
    EXPECT_TRUE(PathExists(output)) << c.specification;
    std::filesystem::remove_all(dir_ / "output");
  }
}

TEST_F(FileSelectionTest, AFileWithoutExtensionIsSelectedByItsName) {
  WriteFile(dir_ / "data/misc_airport", "b:2\na:1\n");
  const test::ProgramResult result = Run({"-k1", "-t:", "data/misc_airport", "-O", "out"});
  EXPECT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(ReadFile(dir_ / "out/misc_airport"), "a:1\nb:2\n");
}

// The files of the current folder are named as the user names them, and
// their outputs go where they did.
TEST_F(FileSelectionTest, FilesOfTheCurrentFolderAreNamedAsGiven) {
  WriteFile(dir_ / "bad.csv", "\x01\n");
  CreateFolder(dir_ / "sub");
  WriteFile(dir_ / "sub/low.csv", "6,f\n5,e\n");
  WriteScript("");
  const test::ProgramResult result = RunJob("bad.csv");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.error, "quillmere: Cannot process binary files: \"bad.csv\"\n");
  const test::ProgramResult listed = Run({"--list", "-r", "bad.csv", ";sub/*.csv"});
  EXPECT_EQ(listed.output, "bad.csv\toutput/bad.csv\nsub/low.csv\toutput/sub/low.csv\n");
}

TEST_F(FileSelectionTest, AFolderWithoutAMaskIsToldApartFromNoMatch) {
  WriteScript("Output Path=out\n");
  const struct {
    std::string specification;
    std::string error;
  } cases[] = {
      {dir_ / "data/", "No mask: add one, e.g. " + (dir_ / "data/") + "*.csv"},
      {"data/;", "No mask: add one, e.g. data/*.csv"},
      {"data/*.none", "No file matches \"data/*.none\"."},
  };
  for (const auto& c : cases) {
    const test::ProgramResult result = RunJob(c.specification);
    EXPECT_EQ(result.status, 3) << c.specification;
    EXPECT_EQ(result.error, "quillmere: " + c.error + "\n");
  }
}

TEST_F(FileSelectionTest, OutputsBelowTheInputFolderAreNotReadAgain) {
  WriteScript("Search Subdirectories=1\nOutput Path=" + (dir_ / "data/out") + "\n");
  for (int run = 1; run <= 2; ++run) {
    const test::ProgramResult result = RunJob("data/*.csv");
    EXPECT_EQ(result.status, 0) << run << ": " << result.error;
    EXPECT_EQ(ListFolder(dir_ / "data/out"), "a.csv sub") << run;
    EXPECT_EQ(ListFolder(dir_ / "data/out/sub"), "c.csv") << run;
  }
  EXPECT_EQ(ReadFile(dir_ / "data/out/sub/c.csv"), "3,c\n4,d\n");
}

}  // namespace
}  // namespace qm
