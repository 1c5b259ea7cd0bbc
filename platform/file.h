// Binary files: open, create anew, read, write, seek, length and reading
// line by line. Every failure raises a FileError naming the file. Writes go
// through a buffer, so a caller may write one small piece at a time; Close
// (or Seek, or Sync) flushes it and reports what the flush ran into, while
// the destructor only releases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/file_identity.h"

namespace qm {

// What other programs may do with a file while it is open. POSIX has no
// mandatory share modes, so this records the intent and enforces nothing.
enum class ShareMode { kShareReadWrite, kShareNone };

enum class SeekOrigin { kBegin, kCurrent, kEnd };

// The identity of what `path` names, a link itself rather than its target;
// nullopt when nothing has that name.
std::optional<FileIdentity> IdentityAt(const std::string& path);

class File {
 public:
  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  // Opens a regular file (after links) for reading. Anything else (a
  // folder, a FIFO, a socket, a device) is refused without waiting on it.
  static File OpenForReading(const std::string& path, ShareMode share = ShareMode::kShareReadWrite);
  // Creates the file anew; an existing one is truncated.
  static File Create(const std::string& path, ShareMode share = ShareMode::kShareNone);
  // Takes over an open descriptor; errors will name `display_path`.
  static File Adopt(int descriptor, std::string display_path);

  bool is_open() const { return descriptor_ >= 0; }
  // The name errors report.
  const std::string& path() const { return path_; }

  // Reads up to `count` bytes, fewer only at the end of the file.
  std::size_t Read(void* buffer, std::size_t count);
  // Reads up to `count` bytes from `offset` on, fewer only at the end of
  // the file, leaving the position alone: several threads may read pieces
  // of one file at once.
  std::size_t ReadAt(void* buffer, std::size_t count, std::uint64_t offset);
  void Write(const void* data, std::size_t count);
  void Write(std::string_view text) { Write(text.data(), text.size()); }
  void Seek(std::int64_t offset, SeekOrigin origin);
  std::uint64_t Length();
  FileIdentity Identity();
  // Sets the permission bits (those of chmod).
  void SetPermissions(std::uint32_t mode);
  // Writes what is buffered and waits until the data is on the disk.
  void Sync();
  // Writes what is buffered.
  void Flush();

  // Reads the bytes up to the next `terminator` (which is consumed but not
  // stored). False at the end of the file, when no byte was left.
  bool ReadLine(std::string& line, char terminator = '\n');

  void Close();

 private:
  File(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  [[noreturn]] void Fail() const;
  std::size_t ReadDirect(char* buffer, std::size_t count);

  int descriptor_ = -1;
  std::string path_;
  std::unique_ptr<char[]> write_buffer_;
  std::size_t write_used_ = 0;
  std::unique_ptr<char[]> read_buffer_;
  std::size_t read_pos_ = 0;
  std::size_t read_end_ = 0;
};

}  // namespace qm
