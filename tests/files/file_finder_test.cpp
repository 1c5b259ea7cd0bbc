/*
 * Runs FileFinder over small folder trees built afresh in temporary folders and checks which files
 * a search selects, in which order, with what total size and which messages. Most tests share a
 * fixture whose helper searches, draws paths with NextFile until it gives an empty one, and joins
 * them, so one string comparison covers both selection and order. Tests about links, overlong
 * paths and temporaries add to that tree or build their own. TMPDIR and the current folder belong
 * to the whole process, so tests that change them put them back.
 */
#include "files/file_finder.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/quoted_name.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::TempDir;
using test::WriteFile;

// Folders nested below `top` until the path of the last one (with its closing
// "/") passes PATH_MAX, built and removed through descriptors, as their full
// paths cannot be used.
class DeepTree {
 public:
  // Each folder is made and opened relative to the descriptor of the one above, so no call gets
  // the long path. A level adds 201 characters, which makes about 20 levels for a PATH_MAX of
  // 4096. `top` must itself fit the limit, since the code after the loop relies on at least one
  // new level.
  explicit DeepTree(const std::string& top) {
    levels_.push_back(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string path = top;
    while (path.size() + 1 < PATH_MAX) {
      // Holds the path before this round adds to it, so after the loop it names the folder of the
      // second last descriptor, where bottom.txt goes.
      above_limit_ = path;
      ::mkdirat(levels_.back(), kName.c_str(), 0755);
      levels_.push_back(::openat(levels_.back(), kName.c_str(), O_RDONLY | O_DIRECTORY));
      path += "/" + kName;
    }
    too_long_ = path + "/";
    ::close(::openat(levels_[levels_.size() - 2], "bottom.txt", O_CREAT | O_WRONLY, 0644));
  }
  DeepTree(const DeepTree&) = delete;
  DeepTree& operator=(const DeepTree&) = delete;
  // Only empty folders can be removed, so bottom.txt goes first and the folders follow from the
  // deepest up, each through its parent's descriptor. `top` itself is left in place.
  ~DeepTree() {
    ::unlinkat(levels_[levels_.size() - 2], "bottom.txt", 0);
    for (std::size_t level = levels_.size() - 1; level > 0; --level) {
      ::close(levels_[level]);
      ::unlinkat(levels_[level - 1], kName.c_str(), AT_REMOVEDIR);
    }
    ::close(levels_[0]);
  }

  // The deepest folder whose path the system still takes, and the one below.
  const std::string& above_limit() const { return above_limit_; }
  const std::string& too_long() const { return too_long_; }

 private:
  // 200 characters stay below the usual NAME_MAX of 255, so it is the path, not a single name,
  // that grows too long.
  const std::string kName = std::string(200, 'd');
  std::vector<int> levels_;
  std::string above_limit_;
  std::string too_long_;
};

// Points TMPDIR at `folder` while it lives.
class ScopedTemporaryFolder {
 public:
  explicit ScopedTemporaryFolder(const std::string& folder) {
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    if (const char* previous = ::getenv("TMPDIR")) previous_ = previous;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
  ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;
  ~ScopedTemporaryFolder() {
    if (previous_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", previous_.c_str(), 1);
    }
  }

 private:
  std::string previous_;
};

class FileFinderTest : public ::testing::Test {
 protected:
  FileFinderTest() {
    for (const char* folder : {"sub", "sub/deep", "a-sub", ".cache", "other"}) {
      CreateFolder(dir_ / folder);
    }
    // Each file gets five bytes, which the expected totals count on, and a name added here can
    // show up in the expected lists of many tests.
    for (const char* file : {"b.txt", "a.TXT", "c.bak", "README", "notes.html", "a b.txt",
                             "\xc3\xa9t\xc3\xa9.txt", "sub/x.txt", "sub/deep/y.txt", "a-sub/z.txt",
                             ".cache/hidden.txt", "other/w.csv", "x.log"}) {
      WriteFile(dir_ / file, "12345");
    }
  }

  // The paths found in `folder`, relative to it, separated by "|".
  std::string FindIn(const std::string& folder, const std::string& masks, bool recurse = false,
                     const std::string& output_folder = {}) {
    const std::int32_t count = finder_.Search(folder, masks, recurse, output_folder);
    std::string found;
    std::string path;
    for (finder_.NextFile(path); !path.empty(); finder_.NextFile(path)) {
      found += (found.empty() ? "" : "|") + path.substr(folder.size());
    }
    EXPECT_EQ(count, finder_.FileCount());
    return found;
  }
  std::string Find(const std::string& masks, bool recurse = false,
                   const std::string& output_folder = {}) {
    return FindIn(dir_.path() + "/", masks, recurse, output_folder);
  }

  TempDir dir_;
  FileFinder finder_;
};

TEST_F(FileFinderTest, SelectsByTheLastMatchingMask) {
  // Masks ignore ASCII case, so a.TXT is found, and the names come in byte order: the blank in "a
  // b.txt" sorts before the point in "a.TXT".
  EXPECT_EQ(Find("*.txt"), "a b.txt|a.TXT|b.txt|\xc3\xa9t\xc3\xa9.txt");
  // c.bak matches both masks and the later one, an include, wins; in the reverse order below it is
  // left out.
  EXPECT_EQ(Find("~*.bak;*.*"),
            "README|a b.txt|a.TXT|b.txt|c.bak|notes.html|x.log|\xc3\xa9t\xc3\xa9.txt");
  EXPECT_EQ(Find("*.*;~*.bak"),
            "README|a b.txt|a.TXT|b.txt|notes.html|x.log|\xc3\xa9t\xc3\xa9.txt");
  EXPECT_EQ(Find("*.txt;b*"), "a b.txt|a.TXT|b.txt|\xc3\xa9t\xc3\xa9.txt");  // listed once
  EXPECT_EQ(Find("~*.tmp"), "");
  EXPECT_EQ(Find(";;*.bak;"), "c.bak");
  EXPECT_EQ(Find("*.bak; ~*.bak"), "c.bak");  // a blank before "~": an include mask
  EXPECT_EQ(Find("~"), "");
}

TEST_F(FileFinderTest, WidensAnExtensionAlone) {
  EXPECT_EQ(Find("bak"), "c.bak");
  EXPECT_EQ(Find(".log"), "x.log");
  EXPECT_EQ(Find("html"), "");  // four letters are a name, not an extension
  EXPECT_EQ(Find("*"), "README|a b.txt|a.TXT|b.txt|c.bak|notes.html|x.log|\xc3\xa9t\xc3\xa9.txt");
  WriteFile(dir_ / "bak", "1");
  EXPECT_EQ(Find("bak"), "c.bak");  // three letters stay an extension, even beside a file "bak"
}

TEST_F(FileFinderTest, AMaskWithoutADotNamesAFileWithoutExtension) {
  EXPECT_EQ(Find("README"), "README");
  EXPECT_EQ(Find("*me"), "README");
  EXPECT_EQ(Find("*."), "README");
}

TEST(FileFinderLineBreaks, WildcardsTakeLineBreaksInNames) {
  const TempDir dir;
  for (const char* name : {"new\nline.csv", "cr\rhere.csv", "plain.csv", "new\nline.txt"}) {
    WriteFile(dir / name, "1");
  }
  FileFinder finder;
  EXPECT_EQ(finder.Search(dir.path() + "/", "*.csv", false), 3);
  EXPECT_EQ(finder.Search(dir.path() + "/", "new?line.*", false), 2);
}

TEST_F(FileFinderTest, WalksFilesBeforeSubfoldersAndSkipsDotFolders) {
  EXPECT_EQ(Find("*.txt", true),
            "a b.txt|a.TXT|b.txt|\xc3\xa9t\xc3\xa9.txt|a-sub/z.txt|sub/x.txt|sub/deep/y.txt");
  // A "*" in the file name does not cross "/", so sub/deep/y.txt is not selected.
  EXPECT_EQ(Find("sub/*.txt", true), "sub/x.txt");
  EXPECT_EQ(Find("*/sub/*/*.txt", true), "sub/x.txt|sub/deep/y.txt");
}

TEST_F(FileFinderTest, SumsTheSizesOfTheSelectedFiles) {
  Find("*.txt;*.bak");
  EXPECT_EQ(finder_.TotalBytes(), 25u);
  Find("*.txt", true);  // seven files in four folders
  EXPECT_EQ(finder_.TotalBytes(), 35u);
  // Above 4 GB, with sparse files.
  TempDir big;
  for (const char* name : {"1.dat", "2.dat"}) {
    const int descriptor = ::open((big / name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(descriptor, 0);
    // Two files of 3221225472 bytes each add up to 6442450944, past the 4294967295 that a 32-bit
    // sum can hold.
    ASSERT_EQ(::ftruncate(descriptor, std::int64_t{3} << 30), 0);
    ::close(descriptor);
  }
  EXPECT_EQ(finder_.Search(big.path() + "/", "*.dat", false), 2);
  EXPECT_EQ(finder_.TotalBytes(), std::uint64_t{6} << 30);
}

TEST_F(FileFinderTest, AMissingFolderSelectsNothingAndIsNotReported) {
  RecordingReporter reporter;
  const ScopedReporter scope(reporter);
  EXPECT_EQ(finder_.Search(dir_ / "missing/", "*.*", true), 0);
  EXPECT_EQ(finder_.TotalBytes(), 0u);
  EXPECT_TRUE(reporter.texts().empty());
}

TEST_F(FileFinderTest, ReportsAPathTooLongForTheSystem) {
  RecordingReporter reporter;
  const ScopedReporter scope(reporter);
  const auto skipped = [](const std::string& folder) {
    return std::vector<std::string>{QuotedName(folder) +
                                    " is too long a path for this system; it was skipped."};
  };
  // One name of NAME_MAX + 1 characters breaks the limit for a single name; the tree further down
  // breaks the one for a whole path.
  const std::string long_name = dir_ / (std::string(NAME_MAX + 1, 'n') + "/");
  EXPECT_EQ(finder_.Search(long_name, "*.*", true), 0);
  EXPECT_EQ(reporter.texts(), skipped(long_name));

  reporter.Clear();
  CreateFolder(dir_ / "tree");
  // A local of the test body, so it is destroyed before the fixture's dir_: the deep tree is gone
  // when that folder is cleaned up.
  const DeepTree tree(dir_ / "tree");
  // bottom.txt is still found: skipping the folder beside it does not end the walk.
  EXPECT_EQ(Find("bottom.txt", true),
            tree.above_limit().substr(dir_.path().size() + 1) + "/bottom.txt");
  EXPECT_EQ(reporter.texts(), skipped(tree.too_long()));
}

TEST(FileFinderTemporaries, NeverSelectsTheProgramsOwnTemporaries) {
  const TempDir dir;
  for (const char* folder : {"data", "tmp"}) CreateFolder(dir / folder);
  ASSERT_EQ(::symlink("tmp", (dir / "tmp-link").c_str()), 0);
  const ScopedTemporaryFolder temporary_folder(dir / "tmp");
  // A name with a leading dot that ends in ".QM" and exactly six letters or digits is left out in
  // both folders. A bare "QM" and six is left out only in the temporary folder. The near misses
  // have five or seven characters, a "-", a small "qm", or no leading dot.
  const struct {
    const char* folder;
    const char* name;
    bool selected;
  } cases[] = {
      {"data", ".a.csv.QMab12Z9", false},  // another run's unfinished output
      {"data", "..profile.QM000000", false},
      {"tmp", ".a.csv.QMab12Z9", false},
      {"tmp", "QMab12Z9", false},  // a sort run
      {"data", ".a.csv.QMab12Z", true},
      {"data", ".a.csv.QMab-12Z", true},
      {"data", ".a.csv.qmab12Z9", true},
      {"data", "a.csv.QMab12Z9", true},
      {"data", "QMab12Z9", true},  // outside the temporary folder, a user's file
      {"tmp", "QMab12Z", true},
      {"tmp", "QMab12Z9x", true},
      {"tmp", "xQMab12Z9", true},
      {"tmp", "qmab12Z9", true},
  };
  for (const auto& c : cases) WriteFile(dir / c.folder + "/" + c.name, "1");
  FileFinder finder;
  for (const std::string folder : {"data", "tmp"}) {
    // The temporary folder is known by what it is, not by how it is written.
    finder.Search(dir / (folder == "tmp" ? "tmp-link/" : folder + "/"), "*", false);
    std::set<std::string> found;
    for (std::string path; finder.NextFile(path), !path.empty();) {
      found.insert(path.substr(path.rfind('/') + 1));
    }
    for (const auto& c : cases) {
      if (c.folder != folder) continue;
      EXPECT_EQ(found.count(c.name) == 1, c.selected) << c.folder << "/" << c.name;
    }
  }
}

TEST_F(FileFinderTest, AnEmptyFolderIsTheCurrentOne) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_ / "sub");
  // A failed EXPECT goes on to the next line, which restores the working directory for later
  // tests; an ASSERT would return before it.
  EXPECT_EQ(FindIn("", "*.txt;deep/*.txt", true), "x.txt|deep/y.txt");
  std::filesystem::current_path(previous);
}

TEST_F(FileFinderTest, LeavesOutTheOutputFolderBelowTheRoot) {
  // sub-link leads to the same folder as sub, which is walked first, so no case lists files under
  // sub-link.
  ASSERT_EQ(::symlink("sub", (dir_ / "sub-link").c_str()), 0);
  const std::string top = "a b.txt|a.TXT|b.txt|\xc3\xa9t\xc3\xa9.txt|a-sub/z.txt";
  const struct {
    std::string output_folder;
    std::string found;
  } cases[] = {
      {dir_ / "sub", top},
      {dir_ / "other/../sub/", top},  // the same folder, however it is written
      {dir_ / "sub-link", top},
      {dir_ / "sub/deep", top + "|sub/x.txt"},
      {dir_.path(), top + "|sub/x.txt|sub/deep/y.txt"},  // outputs replace their inputs
      {dir_ / "not-yet", top + "|sub/x.txt|sub/deep/y.txt"},
      {"", top + "|sub/x.txt|sub/deep/y.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Find("*.txt", true, c.output_folder), c.found) << c.output_folder;
  }
}

TEST_F(FileFinderTest, HandsOutPathsOnceAndEmptyAfterwards) {
  // The leftover text shows that NextFile empties the path, rather than leaving it alone, when
  // there is nothing to hand out.
  std::string path = "stale";
  FileFinder never_searched;
  never_searched.NextFile(path);
  EXPECT_EQ(path, "");

  EXPECT_EQ(Find("b.txt"), "b.txt");
  finder_.NextFile(path);
  EXPECT_EQ(path, "");
  finder_.Rewind();
  finder_.NextFile(path);
  EXPECT_EQ(path, dir_ / "b.txt");
  finder_.Clear();
  EXPECT_EQ(finder_.FileCount(), 0);
  finder_.NextFile(path);
  EXPECT_EQ(path, "");
}

// The range lists what NextFile hands out, without moving its cursor.
TEST_F(FileFinderTest, ListsThePathsAsARangeBesideTheCursor) {
  EXPECT_TRUE(FileFinder().Files().empty());
  const std::string handed_out = Find("*.txt", true);
  std::string listed;
  for (const std::string_view path : finder_.Files()) {
    listed += (listed.empty() ? "" : "|") + std::string(path.substr(dir_.path().size() + 1));
  }
  EXPECT_EQ(listed, handed_out);

  std::string path;
  finder_.Rewind();
  finder_.NextFile(path);
  const FileFinder::PathRange files = finder_.Files();
  EXPECT_EQ(std::distance(files.begin(), files.end()), finder_.FileCount());
  // One path was drawn before the range was walked to its end, so the cursor must now give the
  // second path, not an empty one.
  finder_.NextFile(path);
  EXPECT_EQ(path, *std::next(finder_.Files().begin()));
  finder_.Clear();
  EXPECT_TRUE(finder_.Files().empty());
}

TEST_F(FileFinderTest, ALinkLoopIsWalkedOnce) {
  // Links resolve from their own folder: sub/up leads back to the root and other/sub-again to sub,
  // so a walk that kept no track of visited folders would go round in circles.
  ASSERT_EQ(::symlink("..", (dir_ / "sub/up").c_str()), 0);
  ASSERT_EQ(::symlink("../sub", (dir_ / "other/sub-again").c_str()), 0);
  // other/ comes before sub/, so the folder is walked where the link reaches
  // it first, and only there.
  EXPECT_EQ(Find("x.txt;y.txt", true), "other/sub-again/x.txt|other/sub-again/deep/y.txt");
}

}  // namespace
}  // namespace qm
