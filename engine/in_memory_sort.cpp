#include "engine/in_memory_sort.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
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

using LineId = LineTable::LineId;

// The entries a sort moves about, each a line's id with what decides most
// comparisons without touching the line: the prefix of its first key's text
// (KeyPrefix) and, with a single key, the offset of that text in the
// table's block; with several keys, also the second key's prefix.
struct SortEntry {
  std::uint64_t prefix;
  std::uint32_t text;
  LineId line;
};
struct TwoKeyEntry {
  std::uint64_t prefix;
  std::uint64_t second_prefix;
  std::uint32_t text;
  LineId line;
};
// For lines shorter than those, which would take most of the memory: 32
// bits of the first key's prefix (PrefixWindow), and the line, where
// whatever else the comparison needs is looked up.
struct ShortEntry {
  std::uint32_t prefix;
  LineId line;
};
// A line in the order of the data, when sorting is off.
struct PlainEntry {
  LineId line;
};

// Entries are a large array, made in pieces on the pool's threads and moved
// about at random by the sort (BigArrayAllocator).
template <typename Entry>
using Entries = std::vector<Entry, BigArrayAllocator<Entry>>;

// Lines whose average length is below this get ShortEntries.
constexpr std::uint32_t kShortLineBytes = 16;

// Lines equal on every key keep the order of the file, so that the result
// never depends on how the sort was divided among threads.
template <typename Entry>
bool ByPlaceOnTies(int result, const Entry& a, const Entry& b) {
  return result != 0 ? result < 0 : a.line < b.line;
}

int Directed(const SortKey& key, int result) { return key.ascending ? result : -result; }

// Orders SortEntries or TwoKeyEntries by `keys`, each of the keys whose
// prefixes they hold by the prefixes first, and lines equal on all keys by
// their place. `kSlashTexts`: see PrefixOrder.
template <bool kSlashTexts, typename Entry>
class EntryOrder {
 public:
  EntryOrder(const LineTable& table, const SortKeyList& keys) : table_(table), keys_(keys) {}

  bool operator()(const Entry& a, const Entry& b) const {
    return ByPlaceOnTies(Compare(a, b), a, b);
  }

 private:
  int Compare(const Entry& a, const Entry& b) const {
    const SortKey& first = keys_.front();
    int result = PrefixOrder<kSlashTexts>(a.prefix, b.prefix);
    // The texts are looked up only when the prefixes leave the answer open.
    if (result == 0) {
      result = CompareUndecided(a.prefix, b.prefix, table_.data() + a.text,
                                table_.data() + b.text, first);
    }
    if constexpr (std::is_same_v<Entry, SortEntry>) {
      return Directed(first, result);
    } else {
      if (result != 0) return Directed(first, result);
      const SortKey& second = keys_[1];
      const TableLine left{table_, a.line};
      const TableLine right{table_, b.line};
      result = PrefixOrder<kSlashTexts>(a.second_prefix, b.second_prefix);
      if (result == 0) {
        result = CompareUndecided(a.second_prefix, b.second_prefix, KeyText(left, second),
                                  KeyText(right, second), second);
      }
      if (result != 0) return Directed(second, result);
      return CompareByKeys(keys_, left, right, 2);
    }
  }

  const LineTable& table_;
  const SortKeyList& keys_;
};

// The entries of a single key whose prefixes have been moved on through
// the key's texts (TextTies::SortRun), which all agree before the bytes that
// their prefixes now hold: those bytes first, then the rest of the texts,
// and lines equal on the key by their place.
class RekeyedOrder {
 public:
  RekeyedOrder(const LineTable& table, const SortKey& key) : data_(table.data()), key_(key) {}

  bool operator()(const SortEntry& a, const SortEntry& b) const {
    return ByPlaceOnTies(Directed(key_, Compare(a, b)), a, b);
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

// The 32 bits of the first key's prefixes that ShortEntries keep: the
// highest ones in which the prefixes differ, all of them agreeing above.
class PrefixWindow {
 public:
  // For prefixes between `low` and `high` whose bits together are `any`.
  PrefixWindow(std::uint64_t low, std::uint64_t high, std::uint64_t any)
      : shift_(std::max(0, DifferingBits(low, high) - 32)),
        above_(shift_ == 32 ? 0 : low & (~std::uint64_t{0} << (shift_ + 32))),
        exact_(shift_ == 0 || (any & ((std::uint64_t{1} << shift_) - 1)) == 0) {}

  std::uint32_t Of(std::uint64_t prefix) const {
    return static_cast<std::uint32_t>(prefix >> shift_);
  }
  // Whether entries with equal windows have equal prefixes: no prefix has a
  // bit set below the window.
  bool exact() const { return exact_; }
  // The prefix of a window, when exact.
  std::uint64_t PrefixOf(std::uint32_t window) const {
    return above_ | (std::uint64_t{window} << shift_);
  }

 private:
  int shift_;
  std::uint64_t above_;
  bool exact_;
};

// Orders ShortEntries by their windows of the first key's prefix, and the
// lines whose windows agree by their texts, on every key. Equal windows
// that are whole prefixes holding their whole texts need only the other
// keys' texts.
class ShortOrder {
 public:
  ShortOrder(const LineTable& table, const SortKeyList& keys, const PrefixWindow& window)
      : table_(table), keys_(keys), window_(window) {}

  bool operator()(const ShortEntry& a, const ShortEntry& b) const {
    const SortKey& first = keys_.front();
    if (a.prefix != b.prefix) return (a.prefix < b.prefix) == (first.ascending != 0);
    const TableLine left{table_, a.line};
    const TableLine right{table_, b.line};
    int result = 0;
    if (!window_.exact() || !PrefixHoldsWholeText(window_.PrefixOf(a.prefix), first)) {
      result = Directed(first, CompareKeyTexts(KeyText(left, first), KeyText(right, first), first));
    }
    if (result == 0 && keys_.size() > 1) result = CompareByKeys(keys_, left, right, 1);
    return ByPlaceOnTies(result, a, b);
  }

 private:
  const LineTable& table_;
  const SortKeyList& keys_;
  const PrefixWindow& window_;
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
  template <typename Entry>
  bool operator()(const Entry& a, const Entry& b) const {
    guard_();
    return less_(a, b);
  }

 private:
  Less less_;
  SortGuard guard_;
};

// Sorts [first, last) by `less`, on the group's threads when there is one
// and the range is worth it.
template <typename Entry, typename Less>
void CompareSort(Entry* first, Entry* last, const Less& less, TaskGroup* tasks) {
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
  template <typename Entry>
  std::uint64_t operator()(const Entry& entry) const {
    if constexpr (std::is_same_v<Entry, ShortEntry>) {
      return entry.prefix ^ static_cast<std::uint32_t>(flip);
    } else {
      return entry.prefix ^ flip;
    }
  }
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

// The radix sort's finish for the entries of a single key with their first
// prefixes: the comparison, or for runs of a key that compares bytes,
// TextTies.
class PrefixRuns {
 public:
  PrefixRuns(const SortKey& key, TaskGroup* const& tasks,
             const Guarded<EntryOrder<false, SortEntry>>& order, const TextTies& ties)
      : key_(key), tasks_(tasks), order_(order), ties_(ties) {}

  void operator()(SortEntry* first, SortEntry* last, bool equal) const {
    if (equal && last - first > kRadixSmall && PrefixComparesBytes(first->prefix, key_) &&
        TextTies::GoOn(first->prefix)) {
      return ties_.SortRun(first, last);
    }
    CompareSort(first, last, order_, tasks_);
  }

 private:
  const SortKey& key_;
  TaskGroup* const& tasks_;
  const Guarded<EntryOrder<false, SortEntry>>& order_;
  const TextTies& ties_;
};

// The radix sort's finish that leaves every range to the comparison.
template <typename Less>
class ComparedRuns {
 public:
  ComparedRuns(TaskGroup* const& tasks, const Less& order) : tasks_(tasks), order_(order) {}

  template <typename Entry>
  void operator()(Entry* first, Entry* last, bool) const {
    CompareSort(first, last, order_, tasks_);
  }

 private:
  TaskGroup* const& tasks_;
  const Less& order_;
};

// Pieces of a table's lines for the pool's threads: the lines that start in
// [begin, end), the first of them at `index` in the order of the data.
struct LinePiece {
  std::uint32_t begin;
  std::uint32_t end;
  std::size_t index;
};

// A piece for each of the pool's threads four times over, or one without
// a pool; pieces of 64 KB at least, below which handing a piece to a thread
// costs more than it saves.
std::vector<LinePiece> CutIntoPieces(const LineTable& table, ThreadPool* pool) {
  constexpr std::uint32_t kLeastPieceBytes = 1 << 16;
  const std::size_t most = pool != nullptr && pool->threads() > 1 ? 4 * pool->threads() : 1;
  const std::size_t parts = std::min<std::size_t>(most, table.length() / kLeastPieceBytes + 1);
  std::vector<LinePiece> pieces;
  std::uint32_t begin = 0;
  std::size_t index = 0;
  for (std::size_t part = 1; part <= parts; ++part) {
    const auto end = static_cast<std::uint32_t>(std::uint64_t{table.length()} * part / parts);
    pieces.push_back({begin, end, index});
    if (part < parts) index += table.CountLines(begin, end);
    begin = end;
  }
  return pieces;
}

// Runs work(i, piece) for every piece, on the pool's threads when there is
// one.
template <typename Work>
void ForEachPiece(const std::vector<LinePiece>& pieces, ThreadPool* pool, const Work& work) {
  if (pool == nullptr || pieces.size() < 2) {
    for (std::size_t i = 0; i < pieces.size(); ++i) work(i, pieces[i]);
    return;
  }
  detail::RunParts(*pool, pieces.size(), [&](std::size_t i) { work(i, pieces[i]); });
}

// The entries of every line, entries[i] = make(state[piece], id) for the
// ith line, made piece by piece, with a state for each piece.
template <typename Entry, typename State, typename Make>
std::shared_ptr<Entries<Entry>> MakeEntries(const LineTable& table,
                                            const std::vector<LinePiece>& pieces,
                                            ThreadPool* pool, std::vector<State>& states,
                                            const Make& make) {
  auto entries = std::make_shared<Entries<Entry>>(table.size());
  ForEachPiece(pieces, pool, [&](std::size_t i, const LinePiece& piece) {
    Entry* next = entries->data() + piece.index;
    // Kept apart from the other pieces' states while the piece is made:
    // states side by side share cache lines.
    State state{};
    table.ForEachLine(piece.begin, piece.end, [&](LineId id) { *next++ = make(state, id); });
    states[i] = state;
  });
  return entries;
}

// Notes whether a key that compares as the number-aware comparison does met
// texts starting with '/' and number-like ones: their prefixes alone do not
// order them (PrefixOrder).
class PrefixNotes {
 public:
  std::uint64_t Prefix(const char* text, const SortKey& key) {
    const std::uint64_t prefix = KeyPrefix(text, key);
    if (key.compare_as == CompareAs::kAuto) {
      slash_texts_ |= PrefixTopByte(prefix) == '/';
      number_texts_ |= IsNumberPrefix(prefix);
    }
    return prefix;
  }
  bool slash_and_number_texts() const { return slash_texts_ && number_texts_; }
  void Add(const PrefixNotes& other) {
    slash_texts_ |= other.slash_texts_;
    number_texts_ |= other.number_texts_;
  }

 private:
  bool slash_texts_ = false;
  bool number_texts_ = false;
};

// What the first key's prefixes of a table's lines span, and PrefixNotes.
struct PrefixSurvey {
  std::uint64_t low = ~std::uint64_t{0};
  std::uint64_t high = 0;
  std::uint64_t any = 0;  // their bits together
  PrefixNotes notes;

  // The first key's prefix of `text`, taken into the survey.
  std::uint64_t Prefix(const char* text, const SortKey& key) {
    const std::uint64_t prefix = notes.Prefix(text, key);
    low = std::min(low, prefix);
    high = std::max(high, prefix);
    any |= prefix;
    return prefix;
  }
  void Add(const PrefixSurvey& other) {
    low = std::min(low, other.low);
    high = std::max(high, other.high);
    any |= other.any;
    notes.Add(other.notes);
  }
};

// Where a line's key text starts in the table's block. A missing column
// reads as the empty text: the zero byte after the data.
std::uint32_t TextOffset(const LineTable& table, const char* text) {
  return *text == '\0' ? table.length() : static_cast<std::uint32_t>(text - table.data());
}

// A radix sort on the entries' prefixes of the first key, which order them
// as the comparison does whenever they differ (in plain unsigned order, or
// its reverse for a descending key) and agree above bit `bits`, with
// `Finish` for the runs of equal prefixes and the short ranges, made from
// the group of tasks (none without a pool) and `args`.
template <typename Finish, typename Entry, typename... Args>
void RadixSortEntries(Entries<Entry>& entries, int bits, const SortKey& first_key,
                      ThreadPool* pool, const Args&... args) {
  const RadixKey radix_key{first_key.ascending ? 0 : ~std::uint64_t{0}};
  TaskGroup* tasks = nullptr;
  const Finish finish(tasks, args...);
  // Last, so that on a cancel its end waits for the tasks that use the rest.
  std::optional<TaskGroup> group;
  if (pool != nullptr) tasks = &group.emplace(*pool);
  RadixSortRange(entries.data(), entries.data() + entries.size(), bits, radix_key, finish, tasks);
  if (group) group->Wait();
}

// The comparison sort of all entries, for the orders that prefixes do not
// follow.
template <typename Entry, typename Less>
void CompareSortEntries(Entries<Entry>& entries, ThreadPool* pool, SortGuard guard,
                        const Less& less) {
  const Guarded<Less> guarded(less, guard);
  Entry* first = entries.data();
  Entry* last = first + entries.size();
  if (pool != nullptr) {
    SortReferences(first, last, guarded, *pool);
  } else {
    SortReferences(first, last, guarded);
  }
}

// The finish of a single key's radix sort: PrefixRuns with what it needs.
class SingleKeyRuns {
 public:
  SingleKeyRuns(TaskGroup* const& tasks, const LineTable& table, const SortKeyList& keys,
                SortGuard guard)
      : order_(EntryOrder<false, SortEntry>(table, keys), guard),
        rekeyed_order_(RekeyedOrder(table, keys.front()), guard),
        ties_(table, keys.front(), RadixKey{keys.front().ascending ? 0 : ~std::uint64_t{0}}, tasks,
              rekeyed_order_),
        runs_(keys.front(), tasks, order_, ties_) {}
  SingleKeyRuns(const SingleKeyRuns&) = delete;
  SingleKeyRuns& operator=(const SingleKeyRuns&) = delete;

  void operator()(SortEntry* first, SortEntry* last, bool equal) const {
    runs_(first, last, equal);
  }

 private:
  Guarded<EntryOrder<false, SortEntry>> order_;
  Guarded<RekeyedOrder> rekeyed_order_;
  TextTies ties_;
  PrefixRuns runs_;
};

PrefixSurvey SurveyPrefixes(const LineTable& table, const SortKey& key,
                            const std::vector<LinePiece>& pieces, ThreadPool* pool) {
  std::vector<PrefixSurvey> surveys(pieces.size());
  ForEachPiece(pieces, pool, [&](std::size_t i, const LinePiece& piece) {
    PrefixSurvey survey;
    table.ForEachLine(piece.begin, piece.end,
                      [&](LineId id) { survey.Prefix(KeyText(TableLine{table, id}, key), key); });
    surveys[i] = survey;
  });
  PrefixSurvey all;
  for (const PrefixSurvey& survey : surveys) all.Add(survey);
  return all;
}

template <typename Entry>
SortedLines Sorted(std::shared_ptr<Entries<Entry>> entries) {
  return SortedLines(std::shared_ptr<const Entries<Entry>>(std::move(entries)));
}

// Sorts lines into ShortEntries.
SortedLines SortShortLines(const LineTable& table, const SortKeyList& keys,
                           const std::vector<LinePiece>& pieces, ThreadPool* pool,
                           SortGuard guard, const PrefixSurvey& survey) {
  const SortKey& key = keys.front();
  const PrefixWindow window(survey.low, survey.high, survey.any);
  std::vector<char> no_states(pieces.size());
  auto entries = MakeEntries<ShortEntry>(table, pieces, pool, no_states, [&](char&, LineId id) {
    return ShortEntry{window.Of(KeyPrefix(KeyText(TableLine{table, id}, key), key)), id};
  });
  if (entries->size() > 1) {
    using Order = Guarded<ShortOrder>;
    const Order order(ShortOrder(table, keys, window), guard);
    // The windows differ where the prefixes do, all of which is in them.
    const int bits = DifferingBits(window.Of(survey.low), window.Of(survey.high));
    RadixSortEntries<ComparedRuns<Order>>(*entries, bits, key, pool, order);
  }
  return Sorted(std::move(entries));
}

// Sorts lines into SortEntries or, with several keys, TwoKeyEntries.
template <typename Entry>
SortedLines SortLongLines(const LineTable& table, const SortKeyList& keys,
                          const std::vector<LinePiece>& pieces, ThreadPool* pool,
                          SortGuard guard) {
  std::vector<PrefixSurvey> surveys(pieces.size());
  auto entries = MakeEntries<Entry>(table, pieces, pool, surveys, [&](PrefixSurvey& survey,
                                                                     LineId id) {
    const TableLine line{table, id};
    const char* text = KeyText(line, keys[0]);
    const std::uint64_t prefix = survey.Prefix(text, keys[0]);
    if constexpr (std::is_same_v<Entry, SortEntry>) {
      return SortEntry{prefix, TextOffset(table, text), id};
    } else {
      const std::uint64_t second = survey.notes.Prefix(KeyText(line, keys[1]), keys[1]);
      return TwoKeyEntry{prefix, second, TextOffset(table, text), id};
    }
  });
  PrefixSurvey all;
  for (const PrefixSurvey& survey : surveys) all.Add(survey);
  const int bits = DifferingBits(all.low, all.high);
  if (all.notes.slash_and_number_texts()) {
    CompareSortEntries(*entries, pool, guard, EntryOrder<true, Entry>(table, keys));
  } else if (entries->size() > 1) {
    if constexpr (std::is_same_v<Entry, SortEntry>) {
      RadixSortEntries<SingleKeyRuns>(*entries, bits, keys[0], pool, table, keys, guard);
    } else {
      using Order = Guarded<EntryOrder<false, Entry>>;
      const Order order(EntryOrder<false, Entry>(table, keys), guard);
      RadixSortEntries<ComparedRuns<Order>>(*entries, bits, keys[0], pool, order);
    }
  }
  return Sorted(std::move(entries));
}

}  // namespace

SortedLines SortLines(const LineTable& table, const SortKeyList& keys, ThreadPool* pool,
                      const CancelFlag* cancel) {
  const std::vector<LinePiece> pieces = CutIntoPieces(table, pool);
  if (!SortingEnabled(keys)) {
    std::vector<char> no_states(pieces.size());
    return Sorted(MakeEntries<PlainEntry>(table, pieces, pool, no_states,
                                          [](char&, LineId id) { return PlainEntry{id}; }));
  }
  const SortGuard guard{pool == nullptr, cancel};
  // Short lines take ShortEntries, unless the prefixes do not order them.
  if (table.line_bytes() < kShortLineBytes) {
    const PrefixSurvey survey = SurveyPrefixes(table, keys.front(), pieces, pool);
    if (!survey.notes.slash_and_number_texts()) {
      return SortShortLines(table, keys, pieces, pool, guard, survey);
    }
  }
  return keys.size() == 1 ? SortLongLines<SortEntry>(table, keys, pieces, pool, guard)
                          : SortLongLines<TwoKeyEntry>(table, keys, pieces, pool, guard);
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
  const SortedLines sorted = SortLines(table, context.keys, context.pool, context.cancel);
  return WriteOutput(target, [&](File& file) {
    if (context.keep_skipped_lines) WriteKeptLines(file, context, skipped, table.line_end());
    context.output.Write(file, table, sorted.order(), context.delete_duplicates, context.pool,
                         context.cancel);
  });
}

}  // namespace qm
