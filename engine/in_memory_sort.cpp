#include "engine/in_memory_sort.h"

#include "engine/reference_sort.h"
#include "engine/sort_job.h"
#include "platform/message_pump.h"
#include "platform/messages.h"
#include "platform/replacing_file.h"

namespace qm {

std::vector<SortEntry> SortLines(const LineTable& table, const SortKeyList& keys) {
  const bool sorting = SortingEnabled(keys);
  std::vector<SortEntry> entries(table.size());
  const char* data = table.data();
  const SortKey first_key = sorting ? keys.front() : SortKey{};
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    const LineRecord line = table.line(i);
    // A missing column reads as the empty text: the zero byte after the data.
    const char* text = KeyText(line, first_key);
    entries[i] = {*text == '\0' ? table.length() : static_cast<std::uint32_t>(text - data), i};
  }
  if (!sorting) return entries;

  g_activeSortKeys = &keys;
  const bool more_keys = keys.size() > 1;
  SortReferences(entries.data(), entries.data() + entries.size(),
                 [&](const SortEntry& a, const SortEntry& b) {
                   PumpPendingMessages();
                   int result =
                       CompareValues(data + a.key, data + b.key, first_key.case_sensitive);
                   if (result == 0 && more_keys) {
                     return CompareByKeys(table.line(a.line), table.line(b.line), 1) < 0;
                   }
                   return (first_key.ascending ? result : -result) < 0;
                 });
  return entries;
}

void WriteRawLine(File& file, const LineRecord& line, char delimiter) {
  for (std::uint32_t i = 0; i < line.column_count(); ++i) {
    if (i > 0) file.Write(&delimiter, 1);
    file.Write(line.column(i), line.column_length(i));
  }
  file.Write(g_lineEnd);
}

void FormattedLineWriter::WriteFormattedLine(File& file, OutputItemList& items,
                                             const LineRecord& line,
                                             std::int32_t delete_duplicates) {
  current_.clear();
  BuildOutputLine(current_, items, line);
  if (delete_duplicates) {
    if (current_ == previous_) return;
    file.Write(current_);
    previous_.swap(current_);
    return;
  }
  file.Write(current_);
}

bool SortJob::SortInMemory(const std::string& output_path, char* data, std::uint32_t length,
                           std::int32_t delete_duplicates, const std::string* output_format) {
  data[length] = '\0';
  LineTable table;
  if (!table.LoadLines(data, length, delimiter_, input_path_)) return false;
  const std::vector<SortEntry> order = SortLines(table, sort_keys_);
  try {
    if (output_format == nullptr) {
      // A run of the external sort: a temporary file of our own.
      File file = File::Create(output_path);
      for (const SortEntry& entry : order) WriteRawLine(file, table.line(entry.line), delimiter_);
      file.Close();
      return true;
    }
    ReplacingFile output(output_path);
    ParseOutputFormat(*output_format);
    FormattedLineWriter writer;
    for (const SortEntry& entry : order) {
      writer.WriteFormattedLine(output.file(), output_items_, table.line(entry.line),
                                delete_duplicates);
    }
    output.Commit();
    return true;
  } catch (const FileError& error) {
    ReportFileError(error);
    return false;
  }
}

}  // namespace qm
