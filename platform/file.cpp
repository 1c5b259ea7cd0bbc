/*
 * Moves bytes between callers and POSIX descriptors, with one buffer for writes and another for
 * reading lines. Write gathers small pieces, and Flush empties them before Seek, Length, Sync or
 * Close does its own work. ReadLine reads ahead of the position callers see, so Read must drain
 * that buffer first and Seek must discard it. File and FileRangeReader share one line scanner and
 * differ only in how they refill it. Failures become a FileError built from errno, so nothing that
 * may change errno can come between a failed call and Fail.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace qm {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// Reads `count` bytes into `out` with read_some(to, wanted, done), a call
// that behaves as read(2) and is told how many bytes are `done`, until they
// are all read or the file ends; retries an interrupted call and calls
// fail() on any other error.
template <typename ReadSome, typename Fail>
std::size_t ReadFully(char* out, std::size_t count, ReadSome read_some, Fail fail) {
  // One read may return fewer bytes than asked for without being at the end, so only a result of 0
  // ends the loop early.
  std::size_t total = 0;
  while (total < count) {
    const ssize_t got = read_some(out + total, count - total, total);
    if (got < 0) {
      if (errno == EINTR) continue;
      // fail() must not return: the negative count would otherwise be added to the total as a huge
      // unsigned number.
      fail();
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return total;
}

int OpenOrThrow(const std::string& path, int flags) {
  int descriptor;
  do {
    // The mode matters only when the file is created, and the process's umask narrows it.
    // O_CLOEXEC keeps the descriptor from programs started later.
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) throw FileError::FromErrno(errno, path);
  return descriptor;
}

// Appends the bytes up to the next `terminator` (consumed, not stored) from
// buffer[pos, end), which refill() fills again from the start when it is
// used up, returning the new end: 0 when nothing is left. False when no
// byte was left.
template <typename Refill>
bool ReadLineFrom(const char* buffer, std::size_t& pos, std::size_t& end, Refill refill,
                  std::string& line, char terminator) {
  line.clear();
  bool any = false;
  for (;;) {
    if (pos == end) {
      pos = 0;
      end = refill();
      // With "a\nb" the calls give "a", then "b" though no terminator follows it, then false.
      if (end == 0) return any;
    }
    // Set before the search, so that an empty line still counts as a line and returns true.
    any = true;
    const char* start = buffer + pos;
    const std::size_t available = end - pos;
    const void* found = std::memchr(start, terminator, available);
    if (found != nullptr) {
      const std::size_t length = static_cast<const char*>(found) - start;
      line.append(start, length);
      pos += length + 1;
      return true;
    }
    // No terminator in this piece: keep it and refill. A line split as "ab" and "c\n" comes out as
    // "abc", so lines may be longer than the buffer.
    line.append(start, available);
    pos = end;
  }
}

void RequireRegularFile(const struct stat& info, const std::string& path) {
  if (S_ISDIR(info.st_mode)) throw FileError::FromErrno(EISDIR, path);
  if (!S_ISREG(info.st_mode)) throw FileError::NotARegularFile(path);
}

}  // namespace

File::File(File&& other) noexcept {
  *this = std::move(other);
}

// The file held so far is closed without a flush, so call Close on it first if it has unwritten
// data. The source ends up closed, with its counters at zero to match the buffers it gave away.
File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
    write_buffer_ = std::move(other.write_buffer_);
    write_used_ = std::exchange(other.write_used_, 0);
    read_buffer_ = std::move(other.read_buffer_);
    read_pos_ = std::exchange(other.read_pos_, 0);
    read_end_ = std::exchange(other.read_end_, 0);
  }
  return *this;
}

File::~File() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<FileIdentity> IdentityAt(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

File File::OpenForReading(const std::string& path, ShareMode) {
  // Opening a FIFO waits for a writer, so look first; and look again at what
  // was opened (without waiting), since the name may have changed meanwhile.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) throw FileError::FromErrno(errno, path);
  RequireRegularFile(info, path);
  // Owned by a File from here on, so each throw below also closes the descriptor.
  File file(OpenOrThrow(path, O_RDONLY | O_NONBLOCK), path);
  if (::fstat(file.descriptor_, &info) != 0) file.Fail();
  RequireRegularFile(info, path);
  // O_NONBLOCK was wanted only for the open; the other status flags are kept as they are.
  const int flags = ::fcntl(file.descriptor_, F_GETFL);
  if (flags < 0 || ::fcntl(file.descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0) file.Fail();
  return file;
}

File File::Create(const std::string& path, ShareMode) {
  return File(OpenOrThrow(path, O_WRONLY | O_CREAT | O_TRUNC), path);
}

File File::Adopt(int descriptor, std::string display_path) {
  return File(descriptor, std::move(display_path));
}

void File::Fail() const {
  throw FileError::FromErrno(errno, path_);
}

std::size_t File::ReadDirect(char* buffer, std::size_t count) {
  return ReadFully(
      buffer, count,
      [this](char* out, std::size_t wanted, std::size_t) { return ::read(descriptor_, out, wanted); },
      [this] { Fail(); });
}

std::size_t File::Read(void* buffer, std::size_t count) {
  char* out = static_cast<char*>(buffer);
  // Bytes that ReadLine fetched but did not hand out come first; the descriptor already stands
  // behind them.
  const std::size_t buffered = std::min(count, read_end_ - read_pos_);
  if (buffered > 0) {
    std::memcpy(out, read_buffer_.get() + read_pos_, buffered);
    read_pos_ += buffered;
  }
  return buffered + ReadDirect(out + buffered, count - buffered);
}

void File::Write(const void* data, std::size_t count) {
  const char* bytes = static_cast<const char*>(data);
  if (!write_buffer_) write_buffer_ = std::make_unique<char[]>(kBufferSize);
  // With 65000 bytes waiting, a write of 1000 would pass 65536, so the 65000 go out and the 1000
  // start the buffer afresh.
  if (write_used_ + count > kBufferSize) {
    Flush();
    // A piece at least as large as the buffer gains nothing from a copy. It goes straight out,
    // after the flush above, which keeps the bytes in order.
    if (count >= kBufferSize) {
      while (count > 0) {
        const ssize_t put = ::write(descriptor_, bytes, count);
        if (put < 0) {
          if (errno == EINTR) continue;
          Fail();
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
      }
      return;
    }
  }
  std::memcpy(write_buffer_.get() + write_used_, bytes, count);
  write_used_ += count;
}

void File::Flush() {
  std::size_t done = 0;
  while (done < write_used_) {
    const ssize_t put = ::write(descriptor_, write_buffer_.get() + done, write_used_ - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      // The unwritten rest is dropped, so a later Flush or Close does not write the same bytes a
      // second time.
      write_used_ = 0;
      Fail();
    }
    done += static_cast<std::size_t>(put);
  }
  write_used_ = 0;
}

// Pending writes go out first, since they belong at the old position. With 100 bytes read ahead
// but not handed out, Seek(10, kCurrent) moves the descriptor by -90, which is 10 past where the
// caller stands.
void File::Seek(std::int64_t offset, SeekOrigin origin) {
  Flush();
  int whence = SEEK_SET;
  if (origin == SeekOrigin::kCurrent) {
    // The read-ahead of ReadLine is ahead of the position callers see.
    offset -= static_cast<std::int64_t>(read_end_ - read_pos_);
    whence = SEEK_CUR;
  } else if (origin == SeekOrigin::kEnd) {
    whence = SEEK_END;
  }
  read_pos_ = read_end_ = 0;
  if (::lseek(descriptor_, offset, whence) < 0) Fail();
}

std::uint64_t File::Length() {
  // Buffered bytes count towards the length only once they are written.
  Flush();
  struct stat info;
  if (::fstat(descriptor_, &info) != 0) Fail();
  return static_cast<std::uint64_t>(info.st_size);
}

FileIdentity File::Identity() {
  struct stat info;
  if (::fstat(descriptor_, &info) != 0) Fail();
  return IdentityOf(info);
}

void File::SetPermissions(std::uint32_t mode) {
  if (::fchmod(descriptor_, static_cast<mode_t>(mode)) != 0) Fail();
}

void File::Sync() {
  // fsync knows nothing of bytes still in this object's buffer.
  Flush();
  while (::fsync(descriptor_) != 0) {
    if (errno != EINTR) Fail();
  }
}

bool File::ReadLine(std::string& line, char terminator) {
  if (!read_buffer_) read_buffer_ = std::make_unique<char[]>(kBufferSize);
  return ReadLineFrom(
      read_buffer_.get(), read_pos_, read_end_,
      [this] { return ReadDirect(read_buffer_.get(), kBufferSize); }, line, terminator);
}

std::size_t File::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const {
  return ReadFully(
      static_cast<char*>(buffer), count,
      [this, offset](char* out, std::size_t wanted, std::size_t done) {
        return ::pread(descriptor_, out, wanted, static_cast<off_t>(offset + done));
      },
      [this] { Fail(); });
}

// Keeps a pointer to `file`, which must outlive the reader and stay at its address. An `end`
// before `begin` makes an empty range rather than a wrapped size. The buffer is no larger than the
// range, so 10 bytes get a 10-byte buffer, and an empty range still gets one byte.
FileRangeReader::FileRangeReader(const File& file, std::uint64_t begin, std::uint64_t end,
                                 std::size_t buffer_bytes)
    : file_(&file),
      next_(begin),
      end_(std::max(begin, end)),
      capacity_(static_cast<std::size_t>(
          std::max<std::uint64_t>(1, std::min<std::uint64_t>(buffer_bytes, end_ - begin)))),
      buffer_(std::make_unique<char[]>(capacity_)) {}

bool FileRangeReader::ReadLine(std::string& line, char terminator) {
  return ReadLineFrom(
      buffer_.get(), pos_, filled_,
      [this] {
        // Never asks past the end of the range, so a line that crosses it is returned cut off
        // there.
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(capacity_, end_ - next_));
        const std::size_t got = wanted == 0 ? 0 : file_->ReadAt(next_, buffer_.get(), wanted);
        next_ += got;
        return got;
      },
      line, terminator);
}

void File::Close() {
  if (descriptor_ < 0) return;
  try {
    // If the flush fails, the descriptor is still closed before the error goes on to the caller.
    Flush();
  } catch (...) {
    ::close(std::exchange(descriptor_, -1));
    throw;
  }
  // A closed file may be kept for long, as the runs of an external sort
  // are, by the dozen: its buffers go now.
  write_buffer_.reset();
  read_buffer_.reset();
  read_pos_ = read_end_ = 0;
  // The member is set to -1 before the result is known, so the destructor cannot close the same
  // number again. Linux has released the descriptor even when close reports EINTR, hence no retry
  // and no error.
  if (::close(std::exchange(descriptor_, -1)) != 0 && errno != EINTR) Fail();
}

}  // namespace qm
