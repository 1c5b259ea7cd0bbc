#include "engine/line_table.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "engine/line_scan.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"

namespace qm {

namespace {

constexpr char kBinaryMessage[] = "Cannot process binary files";

// Marks the starts of a walk's lines (WalkLines) in the table's bits. A
// loaded line's end and its delimiters become zero bytes as they are met; a
// line that is not loaded, which holds delimiters only when the delimiter is
// a blank or a tab, gets them back and keeps its end, so that the data
// changes only at the ends and the splits of loaded lines. Pieces walked
// side by side share the words that hold their first and their last bytes'
// bits: those are set atomically, the others as plain words.
class LineWriter {
 public:
  LineWriter(char* data, char delimiter, std::uint64_t* starts, std::uint32_t begin,
             std::uint32_t end)
      : data_(data),
        delimiter_(delimiter),
        starts_(starts),
        first_word_(begin / 64),
        last_word_(end / 64) {}

  void Split(std::uint32_t, std::uint32_t p) {
    ++splits_;
    data_[p] = '\0';
  }

  void EndLine(std::uint32_t line, std::uint32_t p, std::uint32_t column, bool loaded,
               bool quoted) {
    open_quotes_.EndLine(quoted);
    if (!loaded) {
      if (splits_ > 0) std::replace(data_ + line, data_ + p, '\0', delimiter_);
      splits_ = 0;
      return;
    }
    data_[p] = '\0';
    Mark(line);
    ++lines_;
    // An empty column after a trailing delimiter is not counted.
    column_counts_.Add(splits_ + (column < p ? 1 : 0));
    splits_ = 0;
    end_ = p + 1;
  }

  std::size_t lines() const { return lines_; }
  const OpenQuoteCount& open_quotes() const { return open_quotes_; }
  const ColumnCounts& column_counts() const { return column_counts_; }
  // Just after the last loaded line's end; 0 before the first.
  std::uint32_t end() const { return end_; }

 private:
  void Mark(std::uint32_t line) {
    const std::uint32_t word = line / 64;
    const std::uint64_t bit = std::uint64_t{1} << (line % 64);
    if (word == first_word_ || word == last_word_) {
      std::atomic_ref<std::uint64_t>(starts_[word]).fetch_or(bit, std::memory_order_relaxed);
    } else {
      starts_[word] |= bit;
    }
  }

  char* data_;
  char delimiter_;
  std::uint64_t* starts_;
  std::uint32_t first_word_;
  std::uint32_t last_word_;
  std::uint32_t splits_ = 0;  // of the current line
  std::size_t lines_ = 0;
  std::uint32_t end_ = 0;
  OpenQuoteCount open_quotes_;
  ColumnCounts column_counts_;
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
// `sink`.
template <bool kQuotedBreaks>
bool Walk(const char* data, std::uint32_t begin, std::uint32_t end, char delimiter,
          LineWriter& sink) {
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

std::size_t LineTable::CountLines(std::uint32_t begin, std::uint32_t end) const {
  end = std::min(end, lines_end_);
  if (begin >= end) return 0;
  // The bits of [begin, end): of the first word from begin's on, of the last
  // up to end's.
  const std::uint32_t first = begin / 64;
  const std::uint32_t last = (end - 1) / 64;
  const std::uint64_t from_begin = ~std::uint64_t{0} << (begin % 64);
  const std::uint64_t to_end = ~std::uint64_t{0} >> (63 - (end - 1) % 64);
  if (first == last) return std::popcount(starts_[first] & from_begin & to_end);
  std::size_t count = std::popcount(starts_[first] & from_begin);
  for (std::uint32_t word = first + 1; word < last; ++word) count += std::popcount(starts_[word]);
  return count + std::popcount(starts_[last] & to_end);
}

void LineTable::ClearStarts(ThreadPool* pool) {
  // Bits up to the place after a last line without a terminator, which
  // lines_end_ may be, and a word to spare.
  starts_.resize(std::size_t{length_} / 64 + 2);
  std::uint64_t* words = starts_.data();
  const std::size_t count = starts_.size();
  if (pool == nullptr) {
    std::fill_n(words, count, 0);
    return;
  }
  const unsigned pieces = pool->threads();
  RunPieces(*pool, pieces, [&](unsigned i) {
    const std::size_t begin = count * i / pieces;
    std::fill(words + begin, words + count * (i + 1) / pieces, 0);
  });
}

void LineTable::MarkLinesEnd(std::uint32_t end) {
  lines_end_ = end;
  starts_[end / 64] |= std::uint64_t{1} << (end % 64);
}

template <bool kQuotedBreaks>
bool LineTable::LoadInOnePass(char delimiter) {
  ClearStarts(nullptr);
  LineWriter writer(data_, delimiter, starts_.data(), 0, length_);
  if (!Walk<kQuotedBreaks>(data_, 0, length_, delimiter, writer)) return false;
  lines_ = writer.lines();
  MarkLinesEnd(writer.end());
  open_quotes_ = writer.open_quotes();
  column_counts_ = writer.column_counts();
  return true;
}

template <bool kQuotedBreaks>
bool LineTable::LoadInPieces(char delimiter, ThreadPool& pool) {
  const unsigned pieces = pool.threads();
  const std::vector<std::uint32_t> cuts =
      kQuotedBreaks ? CutAtRecordEnds(data_, length_, pool) : CutAtLineEnds(data_, length_, pieces);
  ClearStarts(&pool);
  std::vector<LineWriter> writers;
  writers.reserve(pieces);
  for (unsigned i = 0; i < pieces; ++i) {
    writers.emplace_back(data_, delimiter, starts_.data(), cuts[i], cuts[i + 1]);
  }
  std::vector<char> binary(pieces, 0);
  RunPieces(pool, pieces, [&](unsigned i) {
    binary[i] = !Walk<kQuotedBreaks>(data_, cuts[i], cuts[i + 1], delimiter, writers[i]) ? 1 : 0;
  });
  std::uint32_t end = 0;
  for (unsigned i = 0; i < pieces; ++i) {
    if (binary[i] != 0) return false;
    const LineWriter& writer = writers[i];
    lines_ += writer.lines();
    end = std::max(end, writer.end());
    open_quotes_ = open_quotes_.Then(writer.open_quotes());
    column_counts_.Add(writer.column_counts());
  }
  MarkLinesEnd(end);
  return true;
}

bool LineTable::LoadLines(char* data, std::uint32_t length, char delimiter,
                          const std::string& source, ThreadPool* pool, bool quoted_breaks) {
  data_ = data;
  length_ = length;
  lines_ = 0;
  lines_end_ = 0;
  open_quotes_ = {};
  column_counts_ = {};
  line_end_ = DetectLineEnd(data, length, quoted_breaks);
  const bool pieces = pool != nullptr && pool->threads() > 1;
  bool text = false;
  if (quoted_breaks) {
    text = pieces ? LoadInPieces<true>(delimiter, *pool) : LoadInOnePass<true>(delimiter);
  } else {
    text = pieces ? LoadInPieces<false>(delimiter, *pool) : LoadInOnePass<false>(delimiter);
  }
  if (!text || size() == 0) {
    lines_ = 0;
    lines_end_ = 0;
    starts_.clear();
    open_quotes_ = {};
    column_counts_ = {};
    ReportNoLines(
        !text ? NoLines::kBinary : (length == 0 ? NoLines::kEmpty : NoLines::kOnlyBlankLines),
        source);
    return false;
  }
  return true;
}

}  // namespace qm
