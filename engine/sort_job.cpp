#include "engine/sort_job.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

#include "engine/output_text.h"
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

std::string LinesToSkip(std::int32_t lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " to skip";
}

std::string Bytes(std::uint32_t bytes) {
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

void ShowWarning(const std::string& text) {
  ShowMessage(text, MessageButtons::kOk, MessageIcon::kExclamation);
}

}  // namespace

int SortJob::ParseSortFormat(std::string_view format) {
  ParseSortKeys(format, sort_keys_);
  return static_cast<int>(sort_keys_.size());
}

int SortJob::CompareLines(const LineRecord& left, const LineRecord& right) const {
  if (!SortingEnabled(sort_keys_)) return -1;
  return CompareByKeys(sort_keys_, left, right);
}

void SortJob::ReportNoLinesLeft() const {
  if (lines_to_skip_ <= 0) {
    ReportNoLines(NoLines::kOnlyBlankLines, input_path_);
    return;
  }
  ShowWarning(QuotedName(input_path_) + " has no line left after the " +
              LinesToSkip(lines_to_skip_) + ".");
}

void SortJob::ReportUnskippedLines(bool binary, bool whole_file, std::uint32_t read) const {
  if (binary) {
    ReportNoLines(NoLines::kBinary, input_path_);
  } else if (whole_file) {
    ReportNoLinesLeft();
  } else {
    ShowWarning("The " + LinesToSkip(lines_to_skip_) + " of " + QuotedName(input_path_) +
                (lines_to_skip_ == 1 ? " is" : " are") + " longer than the buffer of " +
                Bytes(read) + ".");
  }
}

void SortJob::ReportLongLine(std::uint32_t buffer_size, std::uint32_t chunk_size) const {
  // The lines to skip keep their place at the buffer's start.
  const std::string room = chunk_size == buffer_size
                               ? "the buffer of " + Bytes(buffer_size)
                               : "the " + Bytes(chunk_size) + " left in the buffer of " +
                                     Bytes(buffer_size) + " after the " +
                                     LinesToSkip(lines_to_skip_);
  ShowWarning("A line of " + QuotedName(input_path_) + " is longer than " + room +
              "; the file was not sorted.");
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
  CompileThreadItems();
}

void SortJob::set_threads(unsigned threads) {
  pool_.reset();
  if (threads > 1) pool_ = std::make_unique<ThreadPool>(threads);
  // The next format is compiled for the new number of threads.
  format_in_use_.reset();
  thread_items_.clear();
}

void SortJob::CompileThreadItems() {
  thread_items_.clear();
  const bool counters = std::any_of(output_items_.begin(), output_items_.end(),
                                    [](const auto& item) { return item->HasCounters(); });
  if (!pool_ || !format_in_use_ || counters) return;
  thread_items_.resize(pool_->threads() - 1);
  for (OutputItemList& items : thread_items_) {
    ParseOutputItems(*format_in_use_, items, unix_notation_);
  }
}

std::vector<OutputItemList*> SortJob::ItemsPerThread() {
  std::vector<OutputItemList*> lists = {&output_items_};
  if (!format_in_use_) return lists;
  for (OutputItemList& items : thread_items_) lists.push_back(&items);
  return lists;
}

void SortJob::BeginFile(const std::string& source) {
  progress_closed_ = 0;
  input_path_ = source;
  notes_ = {};
  open_quotes_ = {};
}

void SortJob::NoteLines(const LineTable& table) {
  // A chunk may begin inside a field that the one before it opened.
  open_quotes_ = open_quotes_.Then(table.open_quotes());
  notes_.open_quote_lines = open_quotes_.openings();
  if (columns_written_ == 0) return;
  for (LineTable::LineId id = table.first_line(); id < table.end(); id = table.next_line(id)) {
    const std::uint32_t columns = table.line(id).column_count();
    if (columns > columns_written_) {
      ++notes_.wide_lines;
      notes_.widest = std::max(notes_.widest, columns);
    }
  }
}

void SortJob::WriteLines(File& file, const LineTable& table, std::span<const SortEntry> order,
                         std::int32_t delete_duplicates) {
  if (whole_lines_) {
    WriteRawLines(file, table, order, delimiter_, table.line_end(), delete_duplicates,
                  pool_.get());
  } else {
    WriteFormattedLines(file, table, order, ItemsPerThread(), delete_duplicates, pool_.get());
  }
}

void SortJob::StepProgress(Progress* progress, std::uint64_t bytes) {
  if (progress_closed_ == 0 && progress != nullptr) progress->Step(bytes);
}

template <typename Sort>
bool SortJob::Reported(Sort sort) {
  try {
    return sort();
  } catch (const FileError& error) {
    ReportFileError(error);
  } catch (const std::bad_alloc&) {
    ShowWarning("Not enough memory to process " + QuotedName(input_path_) + ".");
  }
  return false;
}

bool SortJob::ProcessFile(const std::string& input_path, const std::string& output_path,
                          std::uint32_t buffer_size, const OutputFormat& output_format,
                          Progress* progress) {
  BeginFile(input_path);
  // Compiled before any file is made: a format that cannot be compiled
  // leaves nothing behind.
  UseOutputFormat(output_format);
  int folder_error = 0;
  if (!CreateOutputFolders(output_path, &folder_error)) {
    ReportFileError(FileError::FromErrno(folder_error, output_path));
    return false;
  }
  return Reported([&] {
    File input = File::OpenForReading(input_path, ShareMode::kShareReadWrite);
    return SortFile(input, OutputTarget{output_path}, buffer_size, progress);
  });
}

bool SortJob::ProcessStream(File& input, const std::string& source, File& output,
                            std::uint32_t buffer_size, const OutputFormat& output_format) {
  BeginFile(source);
  UseOutputFormat(output_format);
  const OutputTarget target{output.path(), &output};
  return Reported([&] {
    std::unique_ptr<char[]> buffer(new char[std::size_t{buffer_size} + 1]);
    const auto n = static_cast<std::uint32_t>(input.Read(buffer.get(), buffer_size));
    char next = 0;
    if (n < buffer_size || input.Read(&next, 1) == 0) {
      return SortRead(target, buffer.get(), n, nullptr, nullptr);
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
    return SortFile(copied, target, buffer_size, nullptr);
  });
}

bool SortJob::SortFile(File& input, const OutputTarget& target, std::uint32_t buffer_size,
                       Progress* progress) {
  const std::uint64_t file_length = input.Length();
  const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(buffer_size, file_length));
  std::unique_ptr<char[]> buffer(new char[std::size_t{wanted} + 1]);
  // Fewer bytes than the length said only when the file shrank meanwhile.
  const auto n = static_cast<std::uint32_t>(input.Read(buffer.get(), wanted));
  return SortRead(target, buffer.get(), n, buffer_size < file_length ? &input : nullptr, progress);
}

bool SortJob::SortRead(const OutputTarget& target, char* buffer, std::uint32_t n, File* rest,
                       Progress* progress) {
  buffer[n] = '\0';
  const bool external = rest != nullptr;
  const Skipped skipped = SkipLines(buffer, n, lines_to_skip_);
  if (!skipped.complete) {
    ReportUnskippedLines(skipped.bytes < n, !external, n);
    return false;
  }
  const std::uint32_t s = skipped.bytes;
  char* data = buffer + s;

  if (external) {
    StepProgress(progress, s);
    return SortExternal(target, *rest, data, n - s, s, progress);
  }
  if (lines_to_skip_ > 0 && OnlyBlankLines(data, n - s)) {
    ReportNoLinesLeft();
    return false;
  }
  const std::uint64_t first_half = (n - s) / 2;
  StepProgress(progress, first_half);
  const bool written = SortInMemory(target, data, n - s, delete_duplicates_);
  // The rest of the file's bytes, so that the bar is full after the last file.
  StepProgress(progress, n - first_half);
  return written;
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
