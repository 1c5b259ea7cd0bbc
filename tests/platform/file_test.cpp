/*
 * Exercises file access on real files: how failed opens are classified and worded, and how
 * writing, buffering, seeking and line reading fit together. Tests that touch the disk make their
 * own TempDir, so no files pass from one to the next. Failures arrive as FileError exceptions,
 * which carry a cause, a path and a message. The last two tests go beyond File, to the path
 * helpers and to the reporter that receives file errors.
 */
#include "platform/file.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "platform/messages.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace qm {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Turns the exception of a failed open into its cause, so that callers can compare it in one line,
// and checks the path it carries on the way. A successful open records a failure and yields
// kGeneric, which no caller expects, so the comparison fails as well.
FileErrorCause CauseOfOpening(const std::string& path) {
  try {
    File::OpenForReading(path);
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    return error.cause();
  }
  ADD_FAILURE() << "opened " << path;
  return FileErrorCause::kGeneric;
}

TEST(File, ErrorsCarryTheirCauseAndNameTheFile) {
  TempDir dir;
  WriteFile(dir / "plain", "x");
  EXPECT_EQ(CauseOfOpening(dir / "missing"), FileErrorCause::kNotFound);
  // "plain" is a regular file, so looking up a name below it is a bad path and not merely a
  // missing file.
  EXPECT_EQ(CauseOfOpening(dir / "plain/below"), FileErrorCause::kBadPath);
  EXPECT_EQ(CauseOfOpening(dir.path()), FileErrorCause::kAccessDenied);
}

TEST(File, OpensOnlyRegularFilesForReadingAndNeverWaits) {
  TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer comes. None does here, so an open
  // that waited would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The device behind this link opens without an error, so only a check of the file type can turn
  // it away.
  ASSERT_EQ(::symlink("/dev/null", (dir / "null").c_str()), 0);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir / "socket";
  // The strict comparison leaves room for a terminating zero, which the braces above have already
  // put there; copy() adds none.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  // Binding is what creates the socket's entry in the folder; nothing has to listen on it.
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (const std::string& path : {dir / "fifo", dir / "null", socket_path}) {
    try {
      File::OpenForReading(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "\"" + path + "\" is not a regular file.");
    }
  }
  ::close(listening);
}

TEST(File, MessagesNameTheRealCause) {
  // No file is touched: FromErrno builds the message from the number and the path alone. ENOTDIR
  // and ENAMETOOLONG both blame the path but must read differently, and the text for EIO ends with
  // the system's own description.
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "\"/d/a.csv\" was not found."},
      {EISDIR, "\"/d/a.csv\" is a folder, not a file."},
      {EROFS, "\"/d/a.csv\" cannot be written: the file system is read-only."},
      {ENOTDIR, "\"/d/a.csv\" is not a valid path: a part of it is a file, not a folder."},
      {ENAMETOOLONG, "\"/d/a.csv\" is not a valid path."},
      {EACCES, "Access to \"/d/a.csv\" was denied."},
      {EFBIG, "\"/d/a.csv\" cannot grow any larger: the file size limit was reached."},
      {ENOSPC, "There is not enough space on the disk to write \"/d/a.csv\"."},
      {EIO, "An error occurred while accessing \"/d/a.csv\": Input/output error."},
  };
  for (const auto& [os_error, text] : cases) {
    EXPECT_EQ(std::string(FileError::FromErrno(os_error, "/d/a.csv").what()), text) << os_error;
  }
}

TEST(File, EveryCauseHasItsOwnMessageNamingTheFile) {
  const FileErrorCause causes[] = {FileErrorCause::kNotFound,     FileErrorCause::kBadPath,
                                   FileErrorCause::kAccessDenied, FileErrorCause::kSharingViolation,
                                   FileErrorCause::kDiskFull,     FileErrorCause::kGeneric};
  // Equal texts collapse in the set, so six causes must leave six entries.
  std::set<std::string> texts;
  for (FileErrorCause cause : causes) {
    const std::string text = FileError(cause, "/data/a.csv").what();
    EXPECT_NE(text.find("\"/data/a.csv\""), std::string::npos) << text;
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), std::size(causes));
}

TEST(File, WritesReadsSeeksAndMeasures) {
  TempDir dir;
  File out = File::Create(dir / "f");
  out.Write("hello ");
  out.Write(std::string(100000, 'x'));  // larger than the write buffer
  out.Write("!");
  // 6 + 100000 + 1 bytes. The file is not closed yet, so the length must include whatever is still
  // in the write buffer.
  EXPECT_EQ(out.Length(), 100007u);
  out.Close();

  File in = File::OpenForReading(dir / "f");
  char head[6];
  ASSERT_EQ(in.Read(head, 6), 6u);
  EXPECT_EQ(std::string(head, 6), "hello ");
  // One byte before the end is offset 100006, the '!'. The read after it finds nothing left and
  // yields 0 instead of throwing.
  in.Seek(-1, SeekOrigin::kEnd);
  char last;
  EXPECT_EQ(in.Read(&last, 1), 1u);
  EXPECT_EQ(last, '!');
  EXPECT_EQ(in.Read(&last, 1), 0u);

  // Reading at a place leaves the position where it was.
  in.Seek(0, SeekOrigin::kBegin);
  char piece[4];
  // The x's fill offsets 6 to 100005, so these four bytes are the last three of them and the '!'.
  EXPECT_EQ(in.ReadAt(100003, piece, 4), 4u);
  EXPECT_EQ(std::string(piece, 4), "xxx!");
  // Only offsets 100005 and 100006 remain, so a request for 4 bytes is cut to 2.
  EXPECT_EQ(in.ReadAt(100005, piece, 4), 2u);
  EXPECT_EQ(in.ReadAt(100007, piece, 4), 0u);
  ASSERT_EQ(in.Read(head, 6), 6u);
  EXPECT_EQ(std::string(head, 6), "hello ");
}

TEST(File, SyncWritesWhatIsBuffered) {
  TempDir dir;
  File out = File::Create(dir / "f");
  out.Write("kept");
  out.Sync();
  // The file is still open here, so neither Close nor the destructor can have written the text.
  EXPECT_EQ(ReadFile(dir / "f"), "kept");
}

TEST(File, CreateTruncatesAnExistingFile) {
  TempDir dir;
  WriteFile(dir / "f", "old content");
  File out = File::Create(dir / "f");
  out.Write("new");
  out.Close();
  // Without truncation the three bytes would cover only the start, and the file would read "new
  // content".
  EXPECT_EQ(ReadFile(dir / "f"), "new");
}

TEST(File, ReadsLinesUpToTheTerminator) {
  TempDir dir;
  WriteFile(dir / "f", "a\r\nbb\n\nlast");
  File in = File::OpenForReading(dir / "f");
  std::string line;
  std::vector<std::string> lines;
  while (in.ReadLine(line)) lines.push_back(line);
  // Only the '\n' is taken off, so the '\r' stays in the first line. An empty line counts, and so
  // does a last line without a terminator.
  EXPECT_EQ(lines, (std::vector<std::string>{"a\r", "bb", "", "last"}));

  WriteFile(dir / "cr", "x\ry\r");
  File cr = File::OpenForReading(dir / "cr");
  lines.clear();
  while (cr.ReadLine(line, '\r')) lines.push_back(line);
  // A terminator at the very end closes the last line and does not begin an empty one.
  EXPECT_EQ(lines, (std::vector<std::string>{"x", "y"}));
}

TEST(File, SeekingBackAfterReadingLinesCountsTheReadAhead) {
  TempDir dir;
  WriteFile(dir / "f", "one\ntwo\nthree\n");
  File in = File::OpenForReading(dir / "f");
  std::string line;
  ASSERT_TRUE(in.ReadLine(line));
  // The first line ends at offset 4, so the seek must land on offset 2, the 'e' of "one".
  in.Seek(-2, SeekOrigin::kCurrent);
  ASSERT_TRUE(in.ReadLine(line));
  EXPECT_EQ(line, "e");
  // This read tells the two origins apart. Counted from the end of a read-ahead of all 14 bytes,
  // the seek would land on the last 'e' of "three"; the line would still be "e", but no line would
  // follow.
  ASSERT_TRUE(in.ReadLine(line));
  EXPECT_EQ(line, "two");
}

TEST(Paths, FolderPartAndExistence) {
  EXPECT_EQ(FolderOf("/data/in/a.csv"), "/data/in");
  // The slash is kept when it is the whole folder part; a name without a slash has an empty one.
  EXPECT_EQ(FolderOf("/a.csv"), "/");
  EXPECT_EQ(FolderOf("a.csv"), "");
  TempDir dir;
  EXPECT_TRUE(FolderExists(dir.path()));
  EXPECT_FALSE(PathExists(dir / "nothing"));
  EXPECT_TRUE(CreateFolder(dir / "sub"));
  // False stands both for a folder that already exists and, below, for one whose parent is
  // missing: parents are not created.
  EXPECT_FALSE(CreateFolder(dir / "sub"));
  EXPECT_FALSE(CreateFolder(dir / "a/b"));
}

TEST(Messages, FileErrorsAreReportedThroughTheInstalledReporter) {
  RecordingReporter reporter;
  ScopedReporter scope(reporter);
  ReportFileError(FileError(FileErrorCause::kNotFound, "x.csv"));
  ASSERT_EQ(reporter.messages().size(), 1u);
  EXPECT_EQ(reporter.messages()[0].text, "\"x.csv\" was not found.");
}

}  // namespace
}  // namespace qm
