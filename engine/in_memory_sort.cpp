#include "engine/in_memory_sort.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/kept_lines.h"
#include "engine/key_prefix.h"
#include "engine/line_scan.h"
#include "engine/output_text.h"
#include "engine/parallel_sort.h"
#include "engine/radix_sort.h"
#include "engine/sort_context.h"
#include "platform/message_pump.h"

namespace qm {

namespace {

// Lines equal on every key keep the order of the file, so that the result
// never depends on how the sort was divided among threads.
bool ByPlaceOnTies(int result, const SortEntry& a, const SortEntry& b) {
  return result != 0 ? result < 0 : a.line < b.line;
}

// Where each line's first key text lies in the table's block, by line,
// for sorts by several keys: their entries hold the second key's prefix in
// that place. Ties on the first key's prefix then reach its texts in one
// access, as a single key's entries do, instead of looking for the column
// in the line.
using KeyTexts = std::vector<std::uint32_t, BigArrayAllocator<std::uint32_t>>;

// Orders the entries of a sort by `keys`, each of the first two keys by the
// prefixes first, and lines equal on all keys by their place. `kSlashTexts`:
// see PrefixOrder.
template <bool kSlashTexts>
class EntryOrder {
 public:
  EntryOrder(const LineTable& table, const SortKeyList& keys, const KeyTexts& first_texts)
      : table_(table), keys_(keys), first_texts_(first_texts.data()) {}

  bool operator()(const SortEntry& a, const SortEntry& b) const {
    return ByPlaceOnTies(Compare(a, b), a, b);
  }

 private:
  static int Directed(const SortKey& key, int result) { return key.ascending ? result : -result; }

  // Where an entry's first key text is: its own with a single key.
  const char* FirstText(const SortEntry& entry) const {
    return table_.data() + (keys_.size() == 1 ? entry.text : first_texts_[entry.line]);
  }

  int Compare(const SortEntry& a, const SortEntry& b) const {
    const SortKey& first = keys_.front();
    int result = PrefixOrder<kSlashTexts>(a.prefix, b.prefix);
    // The texts are looked up only when the prefixes leave the answer open.
    if (result == 0) result = CompareUndecided(a.prefix, b.prefix, FirstText(a), FirstText(b), first);
    if (result != 0 || keys_.size() == 1) return Directed(first, result);
    const SortKey& second = keys_[1];
    result = PrefixOrder<kSlashTexts>(std::uint64_t{a.second_prefix} << 32,
                                      std::uint64_t{b.second_prefix} << 32);
    if (result != 0) return Directed(second, result);
    const TableLine left{table_, a.line};
    const TableLine right{table_, b.line};
    result = CompareKeyTexts(KeyText(left, second), KeyText(right, second), second);
    if (result != 0) return Directed(second, result);
    return CompareByKeys(keys_, left, right, 2);
  }

  const LineTable& table_;
  const SortKeyList& keys_;
  const std::uint32_t* first_texts_;
};

// The entries of a single key whose prefixes have been moved on through
// the key's texts (TextTies::SortRun), which all agree before the bytes that
// their prefixes now hold: those bytes first, then the rest of the texts,
// and lines equal on the key by their place.
class RekeyedOrder {
 public:
  RekeyedOrder(const LineTable& table, const SortKey& key) : data_(table.data()), key_(key) {}

  bool operator()(const SortEntry& a, const SortEntry& b) const {
    return ByPlaceOnTies(key_.ascending ? Compare(a, b) : -Compare(a, b), a, b);
  }

 private:
  int Compare(const SortEntry& a, const SortEntry& b) const {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    // Eight bytes of both texts, the last one 0 when they ended before it.
    if ((a.prefix & 0xFF) == 0) return 0;
    return TextCompare(data_ + a.text + 8, data_ + b.text + 8, key_.case_sensitive);
  }

  const char* data_;
  const SortKey& key_;
};

// What a sort on the caller's thread or with a cancel flag does before
// each comparison: dispatch the window messages (the pump does so on the
// main thread only), and check the flag.
struct SortGuard {
  bool pump;
  const CancelFlag* cancel;

  void operator()() const {
    if (pump) PumpPendingMessages();
    if (cancel != nullptr) cancel->Check();
  }
};

// A comparison with the guard before it. Parallel sorts hold it until they
// have finished.
template <typename Less>
class Guarded {
 public:
  Guarded(const Less& less, SortGuard guard) : less_(less), guard_(guard) {}
  bool operator()(const SortEntry& a, const SortEntry& b) const {
    guard_();
    return less_(a, b);
  }

 private:
  Less less_;
  SortGuard guard_;
};

// Sorts [first, last) by `less`, on the group's threads when there is one
// and the range is worth it.
template <typename Less>
void CompareSort(SortEntry* first, SortEntry* last, const Less& less, TaskGroup* tasks) {
  const int depth = detail::DepthLimit(last - first);
  if (tasks != nullptr && last - first > detail::kParallelSortGrain) {
    detail::ParallelIntrosort(first, last, depth, less, *tasks);
  } else {
    detail::Introsort(first, last, depth, less);
  }
}

// The radix sort's key of an entry: its prefix in the order of the first
// key, so the reverse of it for a descending key.
struct RadixKey {
  std::uint64_t flip;
  std::uint64_t operator()(const SortEntry& entry) const { return entry.prefix ^ flip; }
};

// The prefixes of a key that compares bytes (as text, or as the
// number-aware comparison does texts that are no number) hold the first
// eight bytes; entries of a single such key that agree on them need the
// bytes after them. Rather than comparing those texts pair by pair, here
// the prefixes move on to the next eight bytes, and the radix sort runs
// again: each text is read once a round, not once a comparison.
class TextTies {
 public:
  TextTies(const LineTable& table, const SortKey& key, RadixKey radix_key,
           TaskGroup* const& tasks, const Guarded<RekeyedOrder>& order)
      : data_(table.data()),
        next_bytes_{0, 1, key.case_sensitive, CompareAs::kText},
        radix_key_(radix_key),
        tasks_(tasks),
        order_(order) {}

  // Whether the texts of entries that share `prefix` go on after it.
  static bool GoOn(std::uint64_t prefix) { return (prefix & 0xFF) != 0; }

  // Sorts entries that share a prefix whose texts go on after it.
  void SortRun(SortEntry* first, SortEntry* last) const {
    std::uint64_t low = ~std::uint64_t{0};
    std::uint64_t high = 0;
    for (SortEntry* entry = first; entry != last; ++entry) {
      entry->text += 8;
      entry->prefix = KeyPrefix(data_ + entry->text, next_bytes_);
      low = std::min(low, radix_key_(*entry));
      high = std::max(high, radix_key_(*entry));
    }
    RadixSortRange(first, last, DifferingBits(low, high), radix_key_, *this, tasks_);
  }

  // The radix sort's finish for entries moved on.
  void operator()(SortEntry* first, SortEntry* last, bool equal) const {
    if (equal && GoOn(first->prefix) && last - first > kRadixSmall) return SortRun(first, last);
    CompareSort(first, last, order_, tasks_);
  }

 private:
  const char* data_;
  SortKey next_bytes_;
  RadixKey radix_key_;
  TaskGroup* const& tasks_;
  const Guarded<RekeyedOrder>& order_;
};

// The radix sort's finish for entries with their first prefixes: the
// comparison, or for runs of a single key that compares bytes, TextTies.
class PrefixRuns {
 public:
  PrefixRuns(const SortKeyList& keys, TaskGroup* const& tasks,
             const Guarded<EntryOrder<false>>& order, const TextTies& ties)
      : key_(keys.front()), single_(keys.size() == 1), tasks_(tasks), order_(order), ties_(ties) {}

  void operator()(SortEntry* first, SortEntry* last, bool equal) const {
    if (equal && last - first > kRadixSmall && ComparesBytes(first->prefix) &&
        TextTies::GoOn(first->prefix)) {
      return ties_.SortRun(first, last);
    }
    CompareSort(first, last, order_, tasks_);
  }

 private:
  bool ComparesBytes(std::uint64_t prefix) const {
    return single_ && (key_.compare_as == CompareAs::kText ||
                       (key_.compare_as == CompareAs::kAuto && !IsNumberPrefix(prefix)));
  }

  const SortKey& key_;
  bool single_;
  TaskGroup* const& tasks_;
  const Guarded<EntryOrder<false>>& order_;
  const TextTies& ties_;
};

// The least and the greatest key of the entries, found in a piece for each
// of the pool's threads when there is one.
std::pair<std::uint64_t, std::uint64_t> KeyBounds(const SortOrder& entries, RadixKey radix_key,
                                                  ThreadPool* pool) {
  const std::size_t parts = pool != nullptr ? pool->threads() : 1;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> bounds(parts);
  auto find = [&](std::size_t part) {
    std::uint64_t low = ~std::uint64_t{0};
    std::uint64_t high = 0;
    const std::size_t end = entries.size() * (part + 1) / parts;
    for (std::size_t i = entries.size() * part / parts; i < end; ++i) {
      low = std::min(low, radix_key(entries[i]));
      high = std::max(high, radix_key(entries[i]));
    }
    bounds[part] = {low, high};
  };
  if (pool != nullptr) {
    detail::RunParts(*pool, parts, find);
  } else {
    find(0);
  }
  std::pair<std::uint64_t, std::uint64_t> all = bounds.front();
  for (const auto& [low, high] : bounds) {
    all = {std::min(all.first, low), std::max(all.second, high)};
  }
  return all;
}

// Where the prefixes of the first key order the entries as the comparison
// does whenever they differ (in plain unsigned order, or its reverse for a
// descending key), a radix sort on them, which leaves the runs of equal
// prefixes and the short ranges to the comparison.
void RadixSortEntries(SortOrder& entries, const LineTable& table, const SortKeyList& keys,
                      const KeyTexts& first_texts, ThreadPool* pool, SortGuard guard) {
  const RadixKey radix_key{keys.front().ascending ? 0 : ~std::uint64_t{0}};
  const auto [low, high] = KeyBounds(entries, radix_key, pool);
  const int bits = DifferingBits(low, high);
  TaskGroup* tasks = nullptr;
  const Guarded<EntryOrder<false>> order(EntryOrder<false>(table, keys, first_texts), guard);
  const Guarded<RekeyedOrder> rekeyed_order(RekeyedOrder(table, keys.front()), guard);
  const TextTies ties(table, keys.front(), radix_key, tasks, rekeyed_order);
  const PrefixRuns runs(keys, tasks, order, ties);
  // Last, so that on a cancel its end waits for the tasks that use the rest.
  std::optional<TaskGroup> group;
  if (pool != nullptr) tasks = &group.emplace(*pool);
  RadixSortRange(entries.data(), entries.data() + entries.size(), bits, radix_key, runs, tasks);
  if (group) group->Wait();
}

// The comparison sort of all entries, for the orders that prefixes do not
// follow.
template <typename Less>
void CompareSortEntries(SortOrder& entries, ThreadPool* pool, SortGuard guard, const Less& less) {
  const Guarded<Less> guarded(less, guard);
  SortEntry* first = entries.data();
  SortEntry* last = first + entries.size();
  if (pool != nullptr) {
    SortReferences(first, last, guarded, *pool);
  } else {
    SortReferences(first, last, guarded);
  }
}

// Fills the entries of the lines of `table` from `first` on, `count` of
// them, at entries[0, count), and notes whether a key that compares as the
// number-aware comparison does met texts starting with '/' and number-like
// ones: their prefixes alone do not order them (PrefixOrder).
class EntryMaker {
 public:
  // With several keys, `first_texts` gets the first key's texts.
  EntryMaker(const LineTable& table, const SortKeyList& keys, KeyTexts& first_texts)
      : table_(table), keys_(keys), first_texts_(first_texts.data()) {}

  void Make(LineTable::LineId first, std::size_t count, SortEntry* entries) {
    const SortKey& key = keys_.front();
    LineTable::LineId id = first;
    for (std::size_t i = 0; i < count; ++i, ++id) {
      const TableLine line{table_, id};
      const char* text = KeyText(line, key);
      const std::uint64_t prefix = Prefix(text, key);
      // A missing column reads as the empty text: the zero byte after the data.
      const std::uint32_t offset = *text == '\0' ? table_.length() : text - table_.data();
      if (keys_.size() > 1) {
        const std::uint64_t second = Prefix(KeyText(line, keys_[1]), keys_[1]);
        entries[i] = {prefix, {static_cast<std::uint32_t>(second >> 32)}, id};
        first_texts_[id] = offset;
      } else {
        entries[i] = {prefix, {offset}, id};
      }
    }
  }
  bool slash_and_number_texts() const { return slash_texts_ && number_texts_; }
  void Add(const EntryMaker& other) {
    slash_texts_ |= other.slash_texts_;
    number_texts_ |= other.number_texts_;
  }

 private:
  std::uint64_t Prefix(const char* text, const SortKey& key) {
    const std::uint64_t prefix = KeyPrefix(text, key);
    if (key.compare_as == CompareAs::kAuto) {
      slash_texts_ |= PrefixTopByte(prefix) == '/';
      number_texts_ |= IsNumberPrefix(prefix);
    }
    return prefix;
  }

  const LineTable& table_;
  const SortKeyList& keys_;
  std::uint32_t* first_texts_;
  bool slash_texts_ = false;
  bool number_texts_ = false;
};

// The entries of all lines, made in pieces on the pool's threads when there
// is one. Whether the order needs the comparison: see EntryMaker.
SortOrder MakeEntries(const LineTable& table, const SortKeyList& keys, ThreadPool* pool,
                      KeyTexts& first_texts, bool& slash_and_number_texts) {
  SortOrder entries(table.size());
  if (keys.size() > 1) first_texts.resize(table.size());
  EntryMaker all(table, keys, first_texts);
  if (pool == nullptr || pool->threads() < 2) {
    all.Make(0, table.size(), entries.data());
    slash_and_number_texts = all.slash_and_number_texts();
    return entries;
  }
  const std::size_t piece = std::max<std::size_t>(4096, table.size() / (4 * pool->threads()));
  std::vector<EntryMaker> makers;
  TaskGroup group(*pool);
  makers.reserve(table.size() / piece + 1);
  for (std::size_t index = 0; index < table.size(); index += piece) {
    const std::size_t count = std::min(piece, table.size() - index);
    EntryMaker& maker = makers.emplace_back(table, keys, first_texts);
    const auto id = static_cast<LineTable::LineId>(index);
    SortEntry* place = entries.data() + index;
    group.Run([&maker, id, count, place] { maker.Make(id, count, place); });
  }
  group.Wait();
  for (const EntryMaker& maker : makers) all.Add(maker);
  slash_and_number_texts = all.slash_and_number_texts();
  return entries;
}

}  // namespace

SortOrder SortLines(const LineTable& table, const SortKeyList& keys, ThreadPool* pool,
                    const CancelFlag* cancel) {
  if (!SortingEnabled(keys)) {
    SortOrder entries(table.size());
    for (LineTable::LineId id = 0; id < table.size(); ++id) entries[id] = {0, {0}, id};
    return entries;
  }
  bool slash_and_number_texts = false;
  KeyTexts first_texts;
  SortOrder entries = MakeEntries(table, keys, pool, first_texts, slash_and_number_texts);
  const SortGuard guard{pool == nullptr, cancel};
  if (slash_and_number_texts) {
    CompareSortEntries(entries, pool, guard, EntryOrder<true>(table, keys, first_texts));
  } else if (!entries.empty()) {
    RadixSortEntries(entries, table, keys, first_texts, pool, guard);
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

namespace {

// Appends a table's text with `delimiter` for each of its splits (zero
// bytes).
void AppendSplitText(std::string& out, std::string_view text, char delimiter) {
  const std::size_t start = out.size();
  out += text;
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '\0', delimiter);
}

}  // namespace

void AppendRawLine(std::string& out, const LineTable& table, LineTable::LineId id, char delimiter,
                   std::string_view line_end) {
  AppendSplitText(out, table.text(id), delimiter);
  out += line_end;
}

void AppendFirstColumns(std::string& out, const LineTable& table, LineTable::LineId id,
                        std::uint32_t columns, char delimiter, std::string_view line_end) {
  const std::string_view text = table.text(id);
  // The line up to the split after its last column written.
  const std::uint32_t cut =
      NthZero(text.data(), 0, static_cast<std::uint32_t>(text.size()), columns);
  const auto splits = static_cast<std::uint32_t>(std::count(text.data(), text.data() + cut, '\0'));
  AppendSplitText(out, text.substr(0, cut), delimiter);
  // The columns the line lacks give nothing but the delimiters between them.
  if (splits + 1 < columns) out.append(columns - 1 - splits, delimiter);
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
  const SortOrder order = SortLines(table, context.keys, context.pool, context.cancel);
  return WriteOutput(target, [&](File& file) {
    if (context.keep_skipped_lines) WriteKeptLines(file, context, skipped, table.line_end());
    context.output.Write(file, table, order, context.delete_duplicates, context.pool,
                         context.cancel);
  });
}

}  // namespace qm
