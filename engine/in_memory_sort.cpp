#include "engine/in_memory_sort.h"

#include "engine/key_prefix.h"
#include "engine/reference_sort.h"
#include "engine/sort_job.h"
#include "platform/message_pump.h"
#include "platform/replacing_file.h"

namespace qm {

namespace {

// Orders the entries of a sort by `keys`: each of the first two keys by the
// prefixes first. `kSlashTexts`: see PrefixOrder.
template <bool kSlashTexts>
class EntryOrder {
 public:
  EntryOrder(const LineTable& table, const SortKeyList& keys) : table_(table), keys_(keys) {}

  bool operator()(const SortEntry& a, const SortEntry& b) const {
    PumpPendingMessages();
    const SortKey& first = keys_.front();
    int result = PrefixOrder<kSlashTexts>(a.prefix, b.prefix);
    if (keys_.size() == 1) {
      if (result == 0) {
        const char* data = table_.data();
        result = CompareUndecided(a.prefix, b.prefix, data + a.text, data + b.text,
                                  first.case_sensitive);
      }
      return Before(first, result);
    }
    // The lines are looked up only when the prefixes leave the answer open.
    if (result == 0) {
      result = CompareUndecided(a.prefix, b.prefix, KeyText(table_.line(a.line), first),
                                KeyText(table_.line(b.line), first), first.case_sensitive);
    }
    if (result != 0) return Before(first, result);
    const SortKey& second = keys_[1];
    result = PrefixOrder<kSlashTexts>(std::uint64_t{a.second_prefix} << 32,
                                      std::uint64_t{b.second_prefix} << 32);
    if (result != 0) return Before(second, result);
    const LineRecord left = table_.line(a.line);
    const LineRecord right = table_.line(b.line);
    result = CompareValues(KeyText(left, second), KeyText(right, second), second.case_sensitive);
    if (result != 0) return Before(second, result);
    return CompareByKeys(keys_, left, right, 2) < 0;
  }

 private:
  static bool Before(const SortKey& key, int result) {
    return (key.ascending ? result : -result) < 0;
  }

  const LineTable& table_;
  const SortKeyList& keys_;
};

}  // namespace

std::vector<SortEntry> SortLines(const LineTable& table, const SortKeyList& keys) {
  const bool sorting = SortingEnabled(keys);
  std::vector<SortEntry> entries;
  entries.reserve(table.size());
  if (!sorting) {
    for (LineTable::LineId id = table.first_line(); id < table.end(); id = table.next_line(id)) {
      entries.push_back({0, {0}, id});
    }
    return entries;
  }
  const SortKey& first = keys.front();
  const bool more_keys = keys.size() > 1;
  bool slash_texts = false;
  bool number_texts = false;
  auto note_prefix = [&](std::uint64_t prefix) {
    slash_texts |= PrefixTopByte(prefix) == '/';
    number_texts |= IsNumberPrefix(prefix);
    return prefix;
  };
  for (LineTable::LineId id = table.first_line(); id < table.end(); id = table.next_line(id)) {
    const LineRecord line = table.line(id);
    const char* text = KeyText(line, first);
    const std::uint64_t prefix = note_prefix(KeyPrefix(text, first.case_sensitive));
    if (more_keys) {
      const std::uint64_t second =
          note_prefix(KeyPrefix(KeyText(line, keys[1]), keys[1].case_sensitive));
      entries.push_back({prefix, {static_cast<std::uint32_t>(second >> 32)}, id});
    } else {
      // A missing column reads as the empty text: the zero byte after the data.
      const std::uint32_t offset = *text == '\0' ? table.length() : text - table.data();
      entries.push_back({prefix, {offset}, id});
    }
  }
  SortEntry* begin = entries.data();
  SortEntry* end = begin + entries.size();
  if (slash_texts && number_texts) {
    SortReferences(begin, end, EntryOrder<true>(table, keys));
  } else {
    SortReferences(begin, end, EntryOrder<false>(table, keys));
  }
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
