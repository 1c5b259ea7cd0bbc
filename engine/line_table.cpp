#include "engine/line_table.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/line_scan.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"

namespace qm {

namespace {

constexpr char kBinaryMessage[] = "Cannot process binary files";

// The table's array while one pass fills it.
template <typename Entries>
class GrowingStore {
 public:
  GrowingStore(Entries& entries, std::size_t expected_lines, std::uint32_t length)
      : entries_(entries), expected_lines_(expected_lines), length_(length) {}

  std::size_t size() const { return entries_.size(); }
  void Push(std::uint32_t value) { entries_.push_back(value); }
  void Set(std::size_t i, std::uint32_t value) { entries_[i] = value; }
  void Truncate(std::size_t size) { entries_.resize(size); }

  void LineAdded(std::size_t lines) {
    // A line is named by a 32-bit position; a table that outgrows it could
    // not be held in memory anyway.
    if (entries_.size() > std::numeric_limits<LineTable::LineId>::max()) throw std::bad_alloc();
    // Lines of one file mostly have as many columns as the first one. But a
    // wide first line says little about the others: never reserve more than
    // the data can fill, a count and at most L + 1 columns for a line of L
    // bytes.
    if (lines == 1) {
      const std::size_t bound = std::size_t{length_} + 2 * expected_lines_;
      entries_.reserve(std::min(entries_.size() * expected_lines_, bound) + 1);
    }
  }

 private:
  Entries& entries_;
  std::size_t expected_lines_;
  std::uint32_t length_;
};

// One piece's stretch of the table's array, whose size its count gave: the
// loaded lines fill it exactly. A line that is not loaded may still push
// column starts before it is dropped (a blank line with a blank delimiter);
// what would land past the stretch is not written, as it belongs to no line
// and the place to another piece.
class PieceStore {
 public:
  PieceStore(std::uint32_t* base, std::size_t capacity) : base_(base), capacity_(capacity) {}

  std::size_t size() const { return size_; }
  void Push(std::uint32_t value) {
    if (size_ < capacity_) base_[size_] = value;
    ++size_;
  }
  void Set(std::size_t i, std::uint32_t value) { base_[i] = value; }
  void Truncate(std::size_t size) { size_ = size; }
  void LineAdded(std::size_t) {}

 private:
  std::uint32_t* base_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

// Writes the lines of a walk (WalkLines) through `Store` in the table's
// layout. A line's count is placed before its first column start is, and
// filled in at its end. Delimiters become zero bytes as they are met; a line
// that is not loaded, which holds delimiters only when the delimiter is a
// blank or a tab, gets them back, so that the data changes only at line ends
// and at the splits of loaded lines.
template <typename Store>
class LineWriter {
 public:
  LineWriter(char* data, char delimiter, Store& store)
      : data_(data), delimiter_(delimiter), store_(store), count_at_(store.size()) {}

  void Split(std::uint32_t column, std::uint32_t p) {
    PlaceCount();
    store_.Push(column);
    data_[p] = '\0';
  }

  void EndLine(std::uint32_t line, std::uint32_t p, std::uint32_t column, bool loaded,
               bool quoted) {
    data_[p] = '\0';
    open_quotes_.EndLine(quoted);
    if (!loaded) {
      Unsplit(line, p);
      return;
    }
    PlaceCount();
    // Every byte from the last column start on is still the text's own, so
    // an empty column after a trailing delimiter is the only one not
    // recorded; the count's top bit keeps that it was there.
    std::uint32_t trailing = LineTable::kTrailingDelimiter;
    if (column < p) {
      store_.Push(column);
      trailing = 0;
    }
    store_.Set(count_at_, static_cast<std::uint32_t>(store_.size() - count_at_ - 1) | trailing);
    store_.LineAdded(++lines_);
    count_at_ = store_.size();
  }

  std::size_t lines() const { return lines_; }
  const OpenQuoteCount& open_quotes() const { return open_quotes_; }

 private:
  void PlaceCount() {
    if (store_.size() == count_at_) store_.Push(0);
  }

  void Unsplit(std::uint32_t line, std::uint32_t p) {
    if (store_.size() == count_at_) return;
    store_.Truncate(count_at_);
    std::replace(data_ + line, data_ + p, '\0', delimiter_);
  }

  char* data_;
  char delimiter_;
  Store& store_;
  std::size_t count_at_;  // where the current line's count goes
  std::size_t lines_ = 0;
  OpenQuoteCount open_quotes_;
};

// What a piece's lines take in the table: lines, and entries of the array.
class PieceCount {
 public:
  void Split(std::uint32_t, std::uint32_t) { ++splits_; }

  void EndLine(std::uint32_t, std::uint32_t p, std::uint32_t column, bool loaded, bool quoted) {
    open_quotes.EndLine(quoted);
    if (loaded) {
      ++lines;
      entries += 1 + splits_ + (column < p ? 1 : 0);
    }
    splits_ = 0;
  }

  std::size_t lines = 0;
  std::size_t entries = 0;
  bool binary = false;
  OpenQuoteCount open_quotes;

 private:
  std::size_t splits_ = 0;  // of the current line
};

// Runs work(i) for every piece i on the pool, piece 0 on the caller's
// thread.
template <typename Work>
void RunPieces(ThreadPool& pool, unsigned pieces, Work work) {
  TaskGroup group(pool);
  for (unsigned i = 1; i < pieces; ++i) group.Run([&work, i] { work(i); });
  work(0u);
  group.Wait();
}

// The bounds of `pieces` stretches of data[0, length) of about equal length,
// each but the last ending just after a line end: pieces + 1 positions, of
// which neighbours may be equal.
std::vector<std::uint32_t> CutAtLineEnds(const char* data, std::uint32_t length, unsigned pieces) {
  std::vector<std::uint32_t> cuts(pieces + 1, length);
  cuts[0] = 0;
  for (unsigned i = 1; i < pieces; ++i) {
    const auto even = static_cast<std::uint32_t>(std::uint64_t{length} * i / pieces);
    std::uint32_t p = std::max(cuts[i - 1], even);
    while (p < length && !IsLineEnd(static_cast<unsigned char>(data[p]))) ++p;
    if (p == length) break;
    cuts[i] = p + 1;
  }
  return cuts;
}

// As CutAtLineEnds, but every piece starts a record, which a line end
// inside quotes does not end. Where quotes are open at each even cut is the
// parity of the quotes before it, counted between the even cuts side by
// side; from there the cut moves on to the next record end.
std::vector<std::uint32_t> CutAtRecordEnds(const char* data, std::uint32_t length,
                                           ThreadPool& pool) {
  const unsigned pieces = pool.threads();
  std::vector<std::uint32_t> even(pieces + 1);
  for (unsigned i = 0; i <= pieces; ++i) {
    even[i] = static_cast<std::uint32_t>(std::uint64_t{length} * i / pieces);
  }
  std::vector<char> odd(pieces);
  RunPieces(pool, pieces, [&](unsigned i) { odd[i] = QuotesOdd(data, even[i], even[i + 1]); });
  std::vector<std::uint32_t> cuts(pieces + 1, length);
  cuts[0] = 0;
  bool quoted = false;  // at even[i]
  for (unsigned i = 1; i < pieces; ++i) {
    quoted = quoted != (odd[i - 1] != 0);
    // A cut already past this even one starts a record, outside quotes.
    const std::uint32_t p = cuts[i - 1] > even[i] ? FirstRecordEnd(data, cuts[i - 1], length, false)
                                                  : FirstRecordEnd(data, even[i], length, quoted);
    if (p == length) break;
    cuts[i] = p + 1;
  }
  return cuts;
}

// Walks the lines (kQuotedBreaks: the records) of data[begin, end) into
// `sink`, a LineWriter or a PieceCount.
template <bool kQuotedBreaks, typename Sink>
bool Walk(const char* data, std::uint32_t begin, std::uint32_t end, char delimiter, Sink& sink) {
  return WalkLines<kQuotedBreaks>(
      data, begin, end, delimiter,
      [&sink](std::uint32_t column, std::uint32_t p) { sink.Split(column, p); },
      [&sink](std::uint32_t line, std::uint32_t p, std::uint32_t column, bool loaded, bool quoted) {
        sink.EndLine(line, p, column, loaded, quoted);
      });
}

}  // namespace

bool OnlyBlankLines(const char* data, std::uint32_t length) {
  return std::all_of(data, data + length, [](char c) {
    return IsBlankByte(static_cast<unsigned char>(c)) || IsLineEnd(static_cast<unsigned char>(c));
  });
}

void ReportNoLines(NoLines why, const std::string& source) {
  std::string text;
  const std::string subject = source.empty() ? "The text" : QuotedName(source);
  switch (why) {
    case NoLines::kBinary:
      text = kBinaryMessage;
      if (!source.empty()) text += ": " + QuotedName(source);
      break;
    case NoLines::kEmpty:
      text = subject + " is empty; there is nothing to sort.";
      break;
    case NoLines::kOnlyBlankLines:
      text = subject + " holds nothing but blank lines; there is nothing to sort.";
      break;
  }
  ShowMessage(text, MessageButtons::kOk, MessageIcon::kExclamation);
}

void SplitLine::Split(char* text, char quote, char delimiter) {
  auto end = static_cast<std::uint32_t>(std::strlen(text));
  if (end > 0 && text[end - 1] == '\r') text[--end] = '\0';
  base_ = text;
  std::vector<std::uint32_t>& starts = starts_;
  starts.clear();
  const std::uint32_t last =
      WalkColumns(text, end, quote, delimiter, [&](std::uint32_t column, std::uint32_t p) {
        starts.push_back(column);
        text[p] = '\0';
      });
  // Every byte from the last column start on is still the text's own, so an
  // empty column after a trailing delimiter is the only one not recorded.
  if (last < end) starts.push_back(last);
  trailing_delimiter_ = last == end && !starts.empty();
}

std::string ColumnLetters(int n) {
  if (n < 1 || n > 702) return {};
  if (n <= 26) return std::string(1, static_cast<char>('A' + n - 1));
  const char first = static_cast<char>('A' + (n - 1) / 26 - 1);
  const char second = static_cast<char>('A' + (n - 1) % 26);
  return {first, second};
}

std::string DetectLineEnd(const char* data, std::uint32_t length, bool quoted_breaks) {
  std::uint32_t i = 0;
  if (quoted_breaks) {
    i = FirstRecordEnd(data, 0, length, false);
  } else {
    while (i < length && !IsLineEnd(static_cast<unsigned char>(data[i]))) ++i;
  }
  if (i == length) return "\r\n";
  if (data[i] == '\r') return data[i + 1] == '\n' ? "\r\n" : "\r";
  return "\n";
}

template <bool kQuotedBreaks>
bool LineTable::LoadInOnePass(char delimiter) {
  // Most files end their lines with a line feed: counting them up front lets
  // the array be allocated once instead of growing by copies.
  std::size_t expected_lines = 1;
  for (const char* p = data_;
       (p = static_cast<const char*>(std::memchr(p, '\n', data_ + length_ - p))); ++p) {
    ++expected_lines;
  }
  GrowingStore store(lines_, expected_lines, length_);
  LineWriter writer(data_, delimiter, store);
  const bool text = Walk<kQuotedBreaks>(data_, 0, length_, delimiter, writer);
  line_count_ = writer.lines();
  open_quotes_ = writer.open_quotes();
  return text;
}

// The pieces are counted first, each on its own, so that the second pass can
// write every piece's lines straight to their place in the one array.
template <bool kQuotedBreaks>
bool LineTable::LoadInPieces(char delimiter, ThreadPool& pool) {
  const unsigned pieces = pool.threads();
  const std::vector<std::uint32_t> cuts =
      kQuotedBreaks ? CutAtRecordEnds(data_, length_, pool) : CutAtLineEnds(data_, length_, pieces);
  std::vector<PieceCount> counts(pieces);
  RunPieces(pool, pieces, [&](unsigned i) {
    counts[i].binary = !Walk<kQuotedBreaks>(data_, cuts[i], cuts[i + 1], delimiter, counts[i]);
  });
  std::vector<std::size_t> offsets(pieces + 1, 0);
  for (unsigned i = 0; i < pieces; ++i) {
    if (counts[i].binary) return false;
    offsets[i + 1] = offsets[i] + counts[i].entries;
    line_count_ += counts[i].lines;
    open_quotes_ = open_quotes_.Then(counts[i].open_quotes);
  }
  if (offsets[pieces] > std::numeric_limits<LineId>::max()) throw std::bad_alloc();
  lines_.resize(offsets[pieces]);
  RunPieces(pool, pieces, [&](unsigned i) {
    PieceStore store(lines_.data() + offsets[i], offsets[i + 1] - offsets[i]);
    LineWriter writer(data_, delimiter, store);
    Walk<kQuotedBreaks>(data_, cuts[i], cuts[i + 1], delimiter, writer);
  });
  return true;
}

bool LineTable::LoadLines(char* data, std::uint32_t length, char delimiter,
                          const std::string& source, ThreadPool* pool, bool quoted_breaks) {
  data_ = data;
  length_ = length;
  lines_.clear();
  line_count_ = 0;
  open_quotes_ = {};
  line_end_ = DetectLineEnd(data, length, quoted_breaks);
  const bool pieces = pool != nullptr && pool->threads() > 1;
  bool text = false;
  if (quoted_breaks) {
    text = pieces ? LoadInPieces<true>(delimiter, *pool) : LoadInOnePass<true>(delimiter);
  } else {
    text = pieces ? LoadInPieces<false>(delimiter, *pool) : LoadInOnePass<false>(delimiter);
  }
  if (!text || size() == 0) {
    lines_.clear();
    line_count_ = 0;
    open_quotes_ = {};
    ReportNoLines(
        !text ? NoLines::kBinary : (length == 0 ? NoLines::kEmpty : NoLines::kOnlyBlankLines),
        source);
    return false;
  }
  return true;
}

}  // namespace qm
