#include "engine/in_memory_sort.h"

#include "engine/reference_sort.h"
#include "engine/sort_job.h"
#include "platform/message_pump.h"
#include "platform/replacing_file.h"

namespace qm {

namespace {

std::uint64_t KeyPrefix(const char* text, bool fold) {
  std::uint64_t prefix = 0;
  for (int i = 0; i < 8 && text[i] != '\0'; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (fold && c >= 'A' && c <= 'Z') c += 'a' - 'A';
    prefix |= std::uint64_t{c} << (56 - 8 * i);
  }
  return prefix;
}

// Orders two lines by the first key as the number-aware comparison does:
// a pair of texts that are not both number-like compares byte by byte, which
// the prefixes decide unless they are equal and the texts go on past them.
int CompareFirstKey(const SortEntry& a, const SortEntry& b, const char* data, const SortKey& key) {
  const bool numbers = IsNumberLike(a.prefix >> 56) && IsNumberLike(b.prefix >> 56);
  if (!numbers) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    if ((a.prefix & 0xFF) == 0) return 0;  // both texts end inside the prefix
  }
  const char* left = data + a.key;
  const char* right = data + b.key;
  return numbers ? CompareValues(left, right, key.case_sensitive)
                 : TextCompare(left + 8, right + 8, key.case_sensitive);
}

}  // namespace

std::vector<SortEntry> SortLines(const LineTable& table, const SortKeyList& keys) {
  const bool sorting = SortingEnabled(keys);
  std::vector<SortEntry> entries;
  entries.reserve(table.size());
  const SortKey first_key = sorting ? keys.front() : SortKey{};
  for (LineTable::LineId id = table.first_line(); id < table.end(); id = table.next_line(id)) {
    // A missing column reads as the empty text: the zero byte after the data.
    const char* text = KeyText(table.line(id), first_key);
    const std::uint32_t key = *text == '\0' ? table.length() : text - table.data();
    entries.push_back({sorting ? KeyPrefix(text, !first_key.case_sensitive) : 0, key, id});
  }
  if (!sorting) return entries;

  const bool more_keys = keys.size() > 1;
  SortReferences(entries.data(), entries.data() + entries.size(),
                 [&](const SortEntry& a, const SortEntry& b) {
                   PumpPendingMessages();
                   const int result = CompareFirstKey(a, b, table.data(), first_key);
                   if (result == 0 && more_keys) {
                     return CompareByKeys(keys, table.line(a.line), table.line(b.line), 1) < 0;
                   }
                   return (first_key.ascending ? result : -result) < 0;
                 });
  return entries;
}

void WriteRawLine(File& file, const LineRecord& line, char delimiter, std::string_view line_end) {
  const std::uint32_t count = line.column_count();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) file.Write(&delimiter, 1);
    file.Write(line.column(i), line.column_length(i));
  }
  // Splitting the written line again would not record an empty last column
  // (nor give an empty line any column): one more delimiter keeps it.
  if (count > 0 && line.column_length(count - 1) == 0) file.Write(&delimiter, 1);
  file.Write(line_end);
}

void FormattedLineWriter::WriteFormattedLine(File& file, OutputItemList& items,
                                             const LineRecord& line, std::string_view line_end,
                                             std::int32_t delete_duplicates) {
  current_.clear();
  BuildOutputLine(current_, items, line, line_end);
  if (delete_duplicates) {
    if (current_ == previous_) return;
    file.Write(current_);
    previous_.swap(current_);
    return;
  }
  file.Write(current_);
}

bool SortJob::SortInMemory(const std::string& output_path, char* data, std::uint32_t length,
                           std::int32_t delete_duplicates) {
  data[length] = '\0';
  LineTable table;
  if (!table.LoadLines(data, length, delimiter_, input_path_)) return false;
  const std::vector<SortEntry> order = SortLines(table, sort_keys_);
  return WriteReplacing(output_path, [&](File& file) {
    FormattedLineWriter writer;
    ForEachInOrder(table, order, [&](const LineRecord& line) {
      writer.WriteFormattedLine(file, output_items_, line, table.line_end(), delete_duplicates);
    });
  });
}

}  // namespace qm
