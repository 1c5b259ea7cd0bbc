#include "engine/line_table.h"

#include <algorithm>

#include "engine/line_scan.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"

namespace qm {

namespace {

constexpr char kBinaryMessage[] = "Cannot process binary files";

// Writes the lines of a walk (WalkLines) into `starts`, a vector or a
// piece's stretch of the table's array, whose size its count gave. A loaded
// line's end and its delimiters become zero bytes as they are met; a line
// that is not loaded, which holds delimiters only when the delimiter is a
// blank or a tab, gets them back and keeps its end, so that the data
// changes only at the ends and the splits of loaded lines.
template <typename Starts>
class LineWriter {
 public:
  LineWriter(char* data, char delimiter, Starts starts)
      : data_(data), delimiter_(delimiter), starts_(starts) {}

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
    starts_.Push(line);
    // An empty column after a trailing delimiter is not counted.
    column_counts_.Add(splits_ + (column < p ? 1 : 0));
    splits_ = 0;
    end_ = p + 1;
  }

  const OpenQuoteCount& open_quotes() const { return open_quotes_; }
  const ColumnCounts& column_counts() const { return column_counts_; }
  // Just after the last loaded line's end; 0 before the first.
  std::uint32_t end() const { return end_; }

 private:
  char* data_;
  char delimiter_;
  Starts starts_;
  std::uint32_t splits_ = 0;  // of the current line
  std::uint32_t end_ = 0;
  OpenQuoteCount open_quotes_;
  ColumnCounts column_counts_;
};

// The starts of one pass, pushed onto the table's array.
template <typename Array>
struct GrowingStarts {
  Array* starts;
  void Push(std::uint32_t line) { starts->push_back(line); }
};

// The starts of a piece, written to its stretch of the table's array.
struct PieceStarts {
  std::uint32_t* next;
  void Push(std::uint32_t line) { *next++ = line; }
};

// What a piece's lines take in the table.
class PieceCount {
 public:
  void Split(std::uint32_t, std::uint32_t) {}

  void EndLine(std::uint32_t, std::uint32_t, std::uint32_t, bool loaded, bool quoted) {
    open_quotes.EndLine(quoted);
    if (loaded) ++lines;
  }

  std::size_t lines = 0;
  bool binary = false;
  OpenQuoteCount open_quotes;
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
  std::size_t expected_lines = 2;
  for (const char* p = data_;
       (p = static_cast<const char*>(std::memchr(p, '\n', data_ + length_ - p))); ++p) {
    ++expected_lines;
  }
  starts_.reserve(expected_lines);
  LineWriter writer(data_, delimiter, GrowingStarts<decltype(starts_)>{&starts_});
  if (!Walk<kQuotedBreaks>(data_, 0, length_, delimiter, writer)) return false;
  if (!starts_.empty()) starts_.push_back(writer.end());
  open_quotes_ = writer.open_quotes();
  column_counts_ = writer.column_counts();
  return true;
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
    offsets[i + 1] = offsets[i] + counts[i].lines;
    open_quotes_ = open_quotes_.Then(counts[i].open_quotes);
  }
  if (offsets[pieces] == 0) return true;
  starts_.resize(offsets[pieces] + 1);
  std::vector<std::uint32_t> ends(pieces);
  std::vector<ColumnCounts> column_counts(pieces);
  RunPieces(pool, pieces, [&](unsigned i) {
    LineWriter writer(data_, delimiter, PieceStarts{starts_.data() + offsets[i]});
    Walk<kQuotedBreaks>(data_, cuts[i], cuts[i + 1], delimiter, writer);
    ends[i] = writer.end();
    column_counts[i] = writer.column_counts();
  });
  starts_.back() = *std::max_element(ends.begin(), ends.end());
  for (const ColumnCounts& counted : column_counts) column_counts_.Add(counted);
  return true;
}

bool LineTable::LoadLines(char* data, std::uint32_t length, char delimiter,
                          const std::string& source, ThreadPool* pool, bool quoted_breaks) {
  data_ = data;
  length_ = length;
  starts_.clear();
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
