#include "engine/in_memory_sort.h"

#include "engine/output_text.h"
#include "engine/parallel_sort.h"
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

// Lines equal on every key keep the order of the file, so that the result
// never depends on how the sort was divided among threads.
bool ByPlaceOnTies(int result, const SortEntry& a, const SortEntry& b) {
  return result != 0 ? result < 0 : a.line < b.line;
}

// Only the thread that runs the job may dispatch window messages, so a sort
// spread over a pool leaves them waiting: pools serve batch runs, which have
// no windows.
template <typename Less>
void SortEntries(std::vector<SortEntry>& entries, ThreadPool* pool, const Less& less) {
  SortEntry* first = entries.data();
  SortEntry* last = first + entries.size();
  if (pool != nullptr) {
    SortReferences(first, last, less, *pool);
    return;
  }
  SortReferences(first, last, [&](const SortEntry& a, const SortEntry& b) {
    PumpPendingMessages();
    return less(a, b);
  });
}

}  // namespace

std::vector<SortEntry> SortLines(const LineTable& table, const SortKeyList& keys,
                                 ThreadPool* pool) {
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
  SortEntries(entries, pool, [&](const SortEntry& a, const SortEntry& b) {
    const int result = CompareFirstKey(a, b, table.data(), first_key);
    if (result == 0 && more_keys) {
      return ByPlaceOnTies(CompareByKeys(keys, table.line(a.line), table.line(b.line), 1), a, b);
    }
    return ByPlaceOnTies(first_key.ascending ? result : -result, a, b);
  });
  return entries;
}

void AppendRawLine(std::string& out, const LineRecord& line, char delimiter,
                   std::string_view line_end) {
  const std::uint32_t count = line.column_count();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) out += delimiter;
    out.append(line.column(i), line.column_length(i));
  }
  // Splitting the written line again would not record an empty last column
  // (nor give an empty line any column): one more delimiter keeps it.
  if (count > 0 && line.column_length(count - 1) == 0) out += delimiter;
  out += line_end;
}

bool SortJob::SortInMemory(const std::string& output_path, char* data, std::uint32_t length,
                           std::int32_t delete_duplicates) {
  data[length] = '\0';
  LineTable table;
  if (!table.LoadLines(data, length, delimiter_, input_path_)) return false;
  const std::vector<SortEntry> order = SortLines(table, sort_keys_, pool_.get());
  return WriteReplacing(output_path, [&](File& file) {
    WriteFormattedLines(file, table, order, ItemsPerThread(), delete_duplicates, pool_.get());
  });
}

}  // namespace qm
