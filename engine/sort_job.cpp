#include "engine/sort_job.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <vector>

#include "engine/external_sort.h"
#include "engine/in_memory_sort.h"
#include "engine/quoted_records.h"
#include "engine/refusals.h"
#include "platform/big_array.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/quoted_name.h"
#include "platform/temp_files.h"
#include "platform/temporary_names.h"

namespace qm {
namespace {

// Where skipping the first `lines` lines of data[0, length) ended, counting
// only line feeds. Short of them, it stopped at the end of the data or at a
// zero byte.
struct Skipped {
  std::uint32_t bytes;
  bool complete;
};

Skipped SkipLines(const char* data, std::uint32_t length, std::int32_t lines) {
  std::uint32_t pos = 0;
  for (std::int32_t i = 0; i < lines; ++i) {
    while (pos < length && data[pos] != '\n' && data[pos] != '\0') ++pos;
    if (pos >= length || data[pos] != '\n') return {pos, false};
    ++pos;
  }
  return {pos, true};
}

// Sorts the `n` bytes at the start of `buffer` (buffer[n] is spare): all of
// the input, or with `rest` its first chunk, the rest to follow from there.
bool SortRead(const SortContext& context, const OutputTarget& target, char* buffer,
              std::uint32_t n, File* rest) {
  buffer[n] = '\0';
  const bool external = rest != nullptr;
  const Skipped skipped = SkipLines(buffer, n, context.lines_to_skip);
  if (!skipped.complete) {
    ReportUnskippedLines(context.source, context.lines_to_skip, skipped.bytes < n, !external, n);
    return false;
  }
  const std::uint32_t s = skipped.bytes;
  const std::string_view skipped_lines(buffer, s);
  char* data = buffer + s;

  if (external) {
    context.Step(s);
    return SortExternal(context, target, *rest, skipped_lines, data, n - s);
  }
  if (context.lines_to_skip > 0 && OnlyBlankLines(data, n - s)) {
    ReportNoLinesLeft(context.source, context.lines_to_skip);
    return false;
  }
  if (context.quoted_line_breaks) {
    // The quote would take the rest of the file into one field.
    if (const auto open = QuoteOpenAtEnd(data, n - s)) {
      ReportOpenQuote(context.source, LineNumberAfter(std::string_view(buffer, s + *open)));
      return false;
    }
  }
  const std::uint64_t first_half = (n - s) / 2;
  context.Step(first_half);
  const bool written = SortInMemory(context, target, skipped_lines, data, n - s);
  // The rest of the file's bytes, so that the bar is full after the last file.
  context.Step(n - first_half);
  return written;
}

// The pieces in which a whole file is read on a pool's threads: large
// enough that a read costs little more than its copy, and whole huge pages.
constexpr std::size_t kReadPiece = std::size_t{8} << 20;

// Reads the first `count` bytes of `input` into `buffer` in pieces on the
// pool's threads, each taking its own piece's page faults and copy, and
// returns how many there were: fewer only when the file shrank meanwhile,
// up to the first piece that came short. The file's position is left alone.
std::size_t ReadInPieces(File& input, char* buffer, std::size_t count, ThreadPool& pool) {
  const std::size_t pieces = (count + kReadPiece - 1) / kReadPiece;
  std::vector<std::size_t> got(pieces, 0);
  TaskGroup group(pool);
  for (std::size_t i = 0; i < pieces; ++i) {
    group.Run([&, i] {
      const std::size_t offset = i * kReadPiece;
      got[i] = input.ReadAt(offset, buffer + offset, std::min(kReadPiece, count - offset));
    });
  }
  group.Wait();
  std::size_t total = 0;
  for (std::size_t i = 0; i < pieces; ++i) {
    total += got[i];
    if (got[i] < std::min(kReadPiece, count - i * kReadPiece)) break;
  }
  return total;
}

// Reads the open file `input` from its start into a buffer and sorts it.
bool SortFile(const SortContext& context, File& input, const OutputTarget& target,
              std::uint32_t buffer_size) {
  const std::uint64_t file_length = input.Length();
  const bool external = buffer_size < file_length;
  const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(buffer_size, file_length));
  std::vector<char, BigArrayAllocator<char>> buffer(std::size_t{wanted} + 1);
  // Fewer bytes than the length said only when the file shrank meanwhile.
  // The external sort reads on from where the first chunk ended.
  const auto n =
      static_cast<std::uint32_t>(!external && context.pool != nullptr && wanted > kReadPiece
                                     ? ReadInPieces(input, buffer.data(), wanted, *context.pool)
                                     : input.Read(buffer.data(), wanted));
  return SortRead(context, target, buffer.data(), n, external ? &input : nullptr);
}

}  // namespace

int SortJob::ParseSortFormat(std::string_view format) {
  ParseSortKeys(format, sort_keys_);
  return static_cast<int>(sort_keys_.size());
}

void SortJob::UseOutputFormat(const OutputFormat& output_format) {
  whole_lines_ = !output_format;
  if (whole_lines_) return;
  const std::string& format = *output_format;
  if (format_in_use_ == format) {
    for (const auto& item : output_items_) item->RestartCounters();
    return;
  }
  ParseOutputItems(format, output_items_, unix_notation_);
  format_in_use_ = format;
}

void SortJob::set_threads(unsigned threads) {
  pool_.reset();
  if (threads > 1) pool_ = std::make_unique<ThreadPool>(threads);
}

std::size_t SortJob::PrepareOutputLanes() {
  const bool counters = std::any_of(output_items_.begin(), output_items_.end(),
                                    [](const auto& item) { return item->HasCounters(); });
  const std::size_t lanes = pool_ && !counters ? pool_->threads() : 1;
  for (const auto& item : output_items_) item->SetLanes(lanes);
  return lanes;
}

template <typename Sort>
bool SortJob::SortAs(const std::string& source, const OutputFormat& output_format,
                     Progress* progress, Sort sort) {
  UseOutputFormat(output_format);
  const OutputLines output = whole_lines_
                                 ? OutputLines(delimiter_)
                                 : OutputLines(output_items_, PrepareOutputLanes(), delimiter_);
  LineNotes notes(columns_written_);
  const SortContext context{source,     lines_to_skip_,     keep_skipped_lines_,
                            quote_,     delimiter_,         quoted_line_breaks_,
                            sort_keys_, delete_duplicates_, output,
                            notes,      pool_.get(),        progress,
                            cancel_};
  bool written = false;
  try {
    context.CheckCancel();
    written = sort(context);
  } catch (const Cancelled&) {
    // The user's own doing: nothing to say.
  } catch (const FileError& error) {
    ReportFileError(error);
  } catch (const std::bad_alloc&) {
    ShowMessage("Not enough memory to process " + QuotedName(source) + ".", MessageButtons::kOk,
                MessageIcon::kExclamation);
  }
  notes_ = notes.notes();
  return written;
}

bool SortJob::ProcessFile(const std::string& input_path, const std::string& output_path,
                          std::uint32_t buffer_size, const OutputFormat& output_format,
                          Progress* progress) {
  return SortAs(input_path, output_format, progress, [&](const SortContext& context) {
    // The format is compiled before any file is made: one that cannot be
    // compiled leaves nothing behind.
    int folder_error = 0;
    if (!CreateOutputFolders(output_path, &folder_error)) {
      ReportFileError(FileError::FromErrno(folder_error, output_path));
      return false;
    }
    File input = File::OpenForReading(input_path, ShareMode::kShareReadWrite);
    return SortFile(context, input, OutputTarget{output_path}, buffer_size);
  });
}

bool SortJob::ProcessStream(File& input, const std::string& source, File& output,
                            std::uint32_t buffer_size, const OutputFormat& output_format) {
  const OutputTarget target{output.path(), &output};
  return SortAs(source, output_format, nullptr, [&](const SortContext& context) {
    std::unique_ptr<char[]> buffer(new char[std::size_t{buffer_size} + 1]);
    const auto n = static_cast<std::uint32_t>(input.Read(buffer.get(), buffer_size));
    char next = 0;
    if (n < buffer_size || input.Read(&next, 1) == 0) {
      return SortRead(context, target, buffer.get(), n, nullptr);
    }
    // More than the buffer holds: a file can be read chunk by chunk, and
    // read again where a chunk was cut.
    TemporaryFile copy(TemporaryFolder(), kSortRunPrefix);
    copy.file().Write(buffer.get(), n);
    copy.file().Write(&next, 1);
    for (std::size_t got; (got = input.Read(buffer.get(), buffer_size)) > 0;) {
      copy.file().Write(buffer.get(), got);
    }
    buffer.reset();
    copy.file().Close();
    File copied = File::OpenForReading(copy.path());
    return SortFile(context, copied, target, buffer_size);
  });
}

bool CreateOutputFolders(const std::string& output_path, int* os_error) {
  if (PathExists(output_path)) return true;
  const std::string folder = FolderOf(output_path);
  if (folder.empty() || FolderExists(folder)) return true;
  std::string prefix;
  std::string::size_type begin = 0;
  if (folder.front() == '/') {
    prefix = "/";
    begin = 1;
  }
  while (begin <= folder.size()) {
    std::string::size_type end = folder.find('/', begin);
    if (end == std::string::npos) end = folder.size();
    prefix.append(folder, begin, end - begin);
    if (end > begin && !PathExists(prefix) && !CreateFolder(prefix)) {
      const int error = errno;
      // Another run may have made it meanwhile.
      if (!FolderExists(prefix)) {
        if (os_error != nullptr) *os_error = error;
        return false;
      }
    }
    if (prefix.back() != '/') prefix += '/';
    begin = end + 1;
  }
  return true;
}

}  // namespace qm
