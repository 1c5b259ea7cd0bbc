#include "engine/in_memory_sort.h"

#include "engine/kept_lines.h"
#include "engine/key_prefix.h"
#include "engine/output_text.h"
#include "engine/parallel_sort.h"
#include "engine/sort_context.h"
#include "platform/message_pump.h"

namespace qm {

namespace {

// Lines equal on every key keep the order of the file, so that the result
// never depends on how the sort was divided among threads.
bool ByPlaceOnTies(int result, const SortEntry& a, const SortEntry& b) {
  return result != 0 ? result < 0 : a.line < b.line;
}

// Orders the entries of a sort by `keys`, each of the first two keys by the
// prefixes first, and lines equal on all keys by their place. `kSlashTexts`:
// see PrefixOrder.
template <bool kSlashTexts>
class EntryOrder {
 public:
  EntryOrder(const LineTable& table, const SortKeyList& keys) : table_(table), keys_(keys) {}

  bool operator()(const SortEntry& a, const SortEntry& b) const {
    return ByPlaceOnTies(Compare(a, b), a, b);
  }

 private:
  static int Directed(const SortKey& key, int result) { return key.ascending ? result : -result; }

  int Compare(const SortEntry& a, const SortEntry& b) const {
    const SortKey& first = keys_.front();
    int result = PrefixOrder<kSlashTexts>(a.prefix, b.prefix);
    if (keys_.size() == 1) {
      if (result == 0) {
        const char* data = table_.data();
        result = CompareUndecided(a.prefix, b.prefix, data + a.text, data + b.text, first);
      }
      return Directed(first, result);
    }
    // The lines are looked up only when the prefixes leave the answer open.
    if (result == 0) {
      result = CompareUndecided(a.prefix, b.prefix, KeyText(table_.line(a.line), first),
                                KeyText(table_.line(b.line), first), first);
    }
    if (result != 0) return Directed(first, result);
    const SortKey& second = keys_[1];
    result = PrefixOrder<kSlashTexts>(std::uint64_t{a.second_prefix} << 32,
                                      std::uint64_t{b.second_prefix} << 32);
    if (result != 0) return Directed(second, result);
    const LineRecord left = table_.line(a.line);
    const LineRecord right = table_.line(b.line);
    result = CompareKeyTexts(KeyText(left, second), KeyText(right, second), second);
    if (result != 0) return Directed(second, result);
    return CompareByKeys(keys_, left, right, 2);
  }

  const LineTable& table_;
  const SortKeyList& keys_;
};

// Sorts on the pool, or on the caller's thread dispatching window messages
// before each comparison (the pump does so on the main thread only).
template <typename Less>
void SortOn(SortEntry* first, SortEntry* last, ThreadPool* pool, const Less& less) {
  if (pool != nullptr) {
    SortReferences(first, last, less, *pool);
    return;
  }
  SortReferences(first, last, [&](const SortEntry& a, const SortEntry& b) {
    PumpPendingMessages();
    return less(a, b);
  });
}

// A sort that may be cancelled checks before every comparison; the others,
// batch runs among them, do not pay for it.
template <typename Less>
void SortEntries(std::vector<SortEntry>& entries, ThreadPool* pool, const CancelFlag* cancel,
                 const Less& less) {
  SortEntry* first = entries.data();
  SortEntry* last = first + entries.size();
  if (cancel == nullptr) {
    SortOn(first, last, pool, less);
    return;
  }
  SortOn(first, last, pool, [&](const SortEntry& a, const SortEntry& b) {
    cancel->Check();
    return less(a, b);
  });
}

}  // namespace

std::vector<SortEntry> SortLines(const LineTable& table, const SortKeyList& keys, ThreadPool* pool,
                                 const CancelFlag* cancel) {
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
  // Only the number-aware comparison's prefixes need the exception.
  auto note_prefix = [&](const char* text, const SortKey& key) {
    const std::uint64_t prefix = KeyPrefix(text, key);
    if (key.compare_as == CompareAs::kAuto) {
      slash_texts |= PrefixTopByte(prefix) == '/';
      number_texts |= IsNumberPrefix(prefix);
    }
    return prefix;
  };
  for (LineTable::LineId id = table.first_line(); id < table.end(); id = table.next_line(id)) {
    const LineRecord line = table.line(id);
    const char* text = KeyText(line, first);
    const std::uint64_t prefix = note_prefix(text, first);
    if (more_keys) {
      const std::uint64_t second = note_prefix(KeyText(line, keys[1]), keys[1]);
      entries.push_back({prefix, {static_cast<std::uint32_t>(second >> 32)}, id});
    } else {
      // A missing column reads as the empty text: the zero byte after the data.
      const std::uint32_t offset = *text == '\0' ? table.length() : text - table.data();
      entries.push_back({prefix, {offset}, id});
    }
  }
  if (slash_texts && number_texts) {
    SortEntries(entries, pool, cancel, EntryOrder<true>(table, keys));
  } else {
    SortEntries(entries, pool, cancel, EntryOrder<false>(table, keys));
  }
  return entries;
}

void AppendRawLine(std::string& out, const LineRecord& line, char delimiter,
                   std::string_view line_end) {
  const std::uint32_t count = line.column_count();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) out += delimiter;
    out.append(line.column(i), line.column_length(i));
  }
  if (line.trailing_delimiter()) out += delimiter;
  out += line_end;
}

bool SortInMemory(const SortContext& context, const OutputTarget& target, std::string_view skipped,
                  char* data, std::uint32_t length) {
  data[length] = '\0';
  LineTable table;
  if (!table.LoadLines(data, length, context.delimiter, context.source, context.pool,
                       context.quoted_line_breaks != 0)) {
    return false;
  }
  context.CheckCancel();
  context.notes.Add(table);
  const std::vector<SortEntry> order = SortLines(table, context.keys, context.pool, context.cancel);
  return WriteOutput(target, [&](File& file) {
    if (context.keep_skipped_lines) WriteKeptLines(file, context, skipped, table.line_end());
    context.output.Write(file, table, order, context.delete_duplicates, context.pool,
                         context.cancel);
  });
}

}  // namespace qm
