#include "engine/sort_job.h"

#include <memory>
#include <new>

#include "platform/messages.h"
#include "platform/paths.h"

namespace qm {
namespace {

// The bytes taken by the first `lines` lines of data[0, length), counting
// only line feeds; -1 when there are fewer.
std::int64_t SkipLines(const char* data, std::uint32_t length, std::int32_t lines) {
  std::uint32_t pos = 0;
  for (std::int32_t i = 0; i < lines; ++i) {
    while (pos < length && data[pos] != '\n' && data[pos] != '\0') ++pos;
    if (pos >= length || data[pos] != '\n') return -1;
    ++pos;
  }
  return pos;
}

}  // namespace

int SortJob::ParseSortFormat(std::string_view format) {
  ParseSortKeys(format, sort_keys_);
  g_activeSortKeys = &sort_keys_;
  return static_cast<int>(sort_keys_.size());
}

std::vector<std::string> SortJob::SortKeyCaptions() const {
  std::vector<std::string> captions;
  for (const SortKey& key : sort_keys_) captions.push_back(SortKeyCaption(key));
  return captions;
}

int SortJob::CompareLines(const LineRecord& left, const LineRecord& right) const {
  if (!SortingEnabled(sort_keys_)) return -1;
  g_activeSortKeys = &sort_keys_;
  return CompareByKeys(left, right);
}

void SortJob::StepProgress(Progress* progress, std::uint64_t bytes) {
  if (progress_closed_ == 0 && progress != nullptr) progress->Step(bytes);
}

bool SortJob::ProcessFile(const std::string& input_path, const std::string& output_path,
                          std::uint32_t buffer_size, const std::string& output_format,
                          Progress* progress) {
  progress_closed_ = 0;
  input_path_ = input_path;
  CreateOutputFolders(output_path);
  try {
    File input = File::OpenForReading(input_path, ShareMode::kShareReadWrite);
    const std::uint64_t file_length = input.Length();
    const auto wanted =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(buffer_size, file_length));
    std::unique_ptr<char[]> buffer(new char[std::size_t{wanted} + 1]);
    // Fewer bytes than the length said only when the file shrank meanwhile.
    const auto n = static_cast<std::uint32_t>(input.Read(buffer.get(), wanted));
    buffer[n] = '\0';
    const std::int64_t skipped = SkipLines(buffer.get(), n, lines_to_skip_);
    if (skipped < 0) return false;
    const auto s = static_cast<std::uint32_t>(skipped);
    char* data = buffer.get() + s;

    if (buffer_size < file_length) {
      StepProgress(progress, s);
      return SortExternal(output_path, input, data, n - s, output_format, progress);
    }
    const std::uint64_t first_half = (n - s) / 2;
    StepProgress(progress, first_half);
    const bool written = SortInMemory(output_path, data, n - s, delete_duplicates_, output_format);
    // The rest of the file's bytes, so that the bar is full after the last file.
    StepProgress(progress, n - first_half);
    return written;
  } catch (const FileError& error) {
    ReportFileError(error);
  } catch (const std::bad_alloc&) {
    ShowMessage("Not enough memory to process \"" + input_path + "\".", MessageButtons::kOk,
                MessageIcon::kExclamation);
  }
  return false;
}

bool CreateOutputFolders(const std::string& output_path) {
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
    if (end > begin && !PathExists(prefix) && !CreateFolder(prefix)) return false;
    if (prefix.back() != '/') prefix += '/';
    begin = end + 1;
  }
  return true;
}

}  // namespace qm
