// Lines and columns of a block of text, referenced in place.
//
// LoadLines scans a block once (engine/line_scan.h), or cut into pieces at
// line ends, which threads scan side by side. The end of every loaded line
// and every splitting delimiter becomes a zero byte, so each column is a
// zero-terminated text inside the block, and no other byte of a line is
// zero (binary data is refused). Nothing is copied. The ends of lines that
// are not loaded (empty and blank ones) keep their bytes, so between the
// start of one loaded line and the start of the next the last zero byte
// ends the first. A table therefore keeps one bit for each byte of the
// block, set where a loaded line starts, and finds a line's end and its
// columns from the zero bytes when they are asked for: an eighth of the
// block, whatever the lines' length. A line is named by where it starts
// (a LineId), so ids grow in the order of the data. Every line of a table
// has at least one column.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/column_counts.h"
#include "engine/line_scan.h"
#include "platform/big_array.h"
#include "platform/thread_pool.h"

namespace qm {

// The columns of one line. It owns neither the text nor the offsets.
class LineRecord {
 public:
  LineRecord() = default;
  LineRecord(const char* base, const std::uint32_t* starts, std::uint32_t count,
             bool trailing_delimiter)
      : base_(base), starts_(starts), count_(count), trailing_delimiter_(trailing_delimiter) {}

  std::uint32_t column_count() const { return count_; }
  // The line ended with a delimiter: the empty column after it is not
  // counted, but the line as read held it.
  bool trailing_delimiter() const { return trailing_delimiter_; }
  // The zero-terminated text of column i (counted from 0, below the count).
  const char* column(std::uint32_t i) const { return base_ + starts_[i]; }
  std::uint32_t column_length(std::uint32_t i) const {
    return i + 1 < count_ ? starts_[i + 1] - 1 - starts_[i]
                          : static_cast<std::uint32_t>(std::strlen(column(i)));
  }

 private:
  const char* base_ = nullptr;
  const std::uint32_t* starts_ = nullptr;
  std::uint32_t count_ = 0;
  bool trailing_delimiter_ = false;
};

// The columns of a single line split on its own (the merge's lines, the
// previews). The text it was split from must outlive it.
class SplitLine {
 public:
  LineRecord record() const {
    return LineRecord(base_, starts_.data(), static_cast<std::uint32_t>(starts_.size()),
                      trailing_delimiter_);
  }
  // Replaces the columns with those of `text`, as SplitColumns says.
  void Split(char* text, char quote, char delimiter);

 private:
  const char* base_ = nullptr;
  std::vector<std::uint32_t> starts_;
  bool trailing_delimiter_ = false;
};

// Splits the zero-terminated `text` in place at every `delimiter` outside
// `quote`s, after dropping one trailing carriage return, and replaces the
// contents of `line` with its columns.
inline void SplitColumns(char* text, char quote, char delimiter, SplitLine& line) {
  line.Split(text, quote, delimiter);
}

// The terminator of the first line of data[0, length), or with
// `quoted_breaks` of its first record: carriage return and line feed when
// there is no line end (data[length] must be readable).
std::string DetectLineEnd(const char* data, std::uint32_t length, bool quoted_breaks = false);

// True when data[0, length) holds no line to load: nothing but line ends,
// blanks and tabs.
bool OnlyBlankLines(const char* data, std::uint32_t length);

// Why a block of data gave nothing to sort.
enum class NoLines { kBinary, kEmpty, kOnlyBlankLines };

// The refusal of such data, naming `source` when given: "Cannot process
// binary files" only for binary data.
void ReportNoLines(NoLines why, const std::string& source);

// Counts the lines that a line break ends inside a quoted field. Lines are
// split one at a time, each starting outside quotes; read as records that
// run on across lines, a line that leaves its own quote open either opens
// such a field or closes the one that the lines before it opened. Only the
// openings count, so a record split in two counts once. Counts of
// consecutive stretches of lines combine (Then), so a block scanned in
// pieces, or a file read in chunks, counts as if scanned at once.
class OpenQuoteCount {
 public:
  // A line ended; `quoted`: by a line break, with its own quote open.
  void EndLine(bool quoted) {
    if (!quoted) return;
    ++open_lines_;
    inside_ = !inside_;
    if (inside_) ++openings_;
  }
  // The count of these lines followed by the lines of `next`.
  OpenQuoteCount Then(const OpenQuoteCount& next) const {
    OpenQuoteCount both;
    both.open_lines_ = open_lines_ + next.open_lines_;
    // After an open field, each of next's lines that leaves a quote open
    // does the opposite of what it does alone.
    both.openings_ = openings_ + (inside_ ? next.open_lines_ - next.openings_ : next.openings_);
    both.inside_ = inside_ != next.inside_;
    return both;
  }
  // The fields opened, when the lines started outside quotes.
  std::size_t openings() const { return openings_; }

 private:
  std::size_t open_lines_ = 0;  // lines that left their own quote open
  std::size_t openings_ = 0;    // of them, those that open a field
  bool inside_ = false;         // after the last line, inside a field
};

// Spreadsheet letters of n: 1 is A, 26 is Z, 27 is AA, 702 is ZZ; empty
// outside 1 to 702.
std::string ColumnLetters(int n);

// Room for the column starts of one line of a table (LineTable::line),
// kept by the caller so that it is reused from line to line.
using ColumnStarts = std::vector<std::uint32_t>;

class LineTable {
 public:
  // Loads `length` bytes of `data`, whose byte data[length] must be zero.
  // Detects the line terminator into line_end(). On binary data (bytes 0 to
  // 8) or data without a line, reports it (ReportNoLines), leaves the table
  // empty and returns false. With a pool the block is cut at line ends into
  // a piece for each of its threads, scanned side by side; the table is the
  // one a single thread builds. With `quoted_breaks` a line of the table is
  // a record, whose quoted fields keep the line ends inside them; a quote
  // still open at the end takes the rest into the last record, which is why
  // the sorts refuse such data first (engine/quoted_records.h).
  bool LoadLines(char* data, std::uint32_t length, char delimiter, const std::string& source = {},
                 ThreadPool* pool = nullptr, bool quoted_breaks = false);

  // A line's place in the block: where its first byte is.
  using LineId = std::uint32_t;

  std::size_t size() const { return lines_; }
  // The bytes of the block for each line, at least 1: how long the lines
  // are, for sizing what holds some of them.
  std::uint32_t line_bytes() const {
    const std::size_t bytes = lines_ == 0 ? 1 : length_ / lines_;
    return static_cast<std::uint32_t>(std::max<std::size_t>(1, bytes));
  }

  // Calls visit(id) for every line, in the order of the data.
  template <typename Visit>
  void ForEachLine(Visit visit) const {
    ForEachLine(0, lines_end_, visit);
  }
  // The same for the lines that start in [begin, end).
  template <typename Visit>
  void ForEachLine(std::uint32_t begin, std::uint32_t end, Visit visit) const {
    end = std::min(end, lines_end_);
    if (begin >= end) return;
    for (std::uint32_t word = begin / 64; word <= (end - 1) / 64; ++word) {
      std::uint64_t bits = starts_[word];
      if (word == begin / 64) bits &= ~std::uint64_t{0} << (begin % 64);
      for (; bits != 0; bits &= bits - 1) {
        const std::uint32_t id = word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(bits));
        if (id >= end) return;
        visit(id);
      }
    }
  }
  // The number of lines that start in [begin, end).
  std::size_t CountLines(std::uint32_t begin, std::uint32_t end) const;

  // The columns of a line, whose starts are written to `starts`: the record
  // holds until `starts` changes.
  LineRecord line(LineId id, ColumnStarts& starts) const {
    const std::uint32_t end = EndOf(id);
    starts.clear();
    starts.push_back(id);
    ForEachZero(data_, id, end, [&starts](std::uint32_t p) { starts.push_back(p + 1); });
    // The empty column after a trailing delimiter is not counted.
    const bool trailing = starts.back() == end;
    if (trailing) starts.pop_back();
    return LineRecord(data_, starts.data(), static_cast<std::uint32_t>(starts.size()), trailing);
  }

  // The zero-terminated text of a line's column i (counted from 0); the
  // empty text (the zero byte after the data) when the line lacks it.
  const char* column(LineId id, std::uint32_t i) const {
    if (i == 0) return data_ + id;
    // Column i starts after the ith split; after a trailing delimiter's,
    // there is none.
    const std::uint32_t end = EndOf(id);
    const std::uint32_t split = NthZero(data_, id, end, i);
    return split + 1 < end ? data_ + split + 1 : data_ + length_;
  }

  // The line as it was read, but with a zero byte for each delimiter that
  // split it.
  std::string_view text(LineId id) const {
    return {data_ + id, EndOf(id) - id};
  }

  // Where the next line's start is marked. Writing in sorted order visits
  // the lines at random and fetches them ahead: first this place, then the
  // line's first byte and the byte before the next line, where its end is
  // found.
  const void* start_place(LineId id) const { return starts_.data() + (id + 1) / 64; }
  const char* first_byte(LineId id) const { return data_ + id; }
  const char* byte_before_next(LineId id) const { return data_ + NextStart(id) - 1; }
  const char* data() const { return data_; }
  std::uint32_t length() const { return length_; }
  // The terminator of the data's first line (DetectLineEnd), which the
  // table's output lines end with.
  const std::string& line_end() const { return line_end_; }
  // The line breaks inside quoted fields, each of which split a record.
  const OpenQuoteCount& open_quotes() const { return open_quotes_; }
  const ColumnCounts& column_counts() const { return column_counts_; }

 private:
  // Where the line after line id starts; after the last line, the place
  // just after its end, which is marked too.
  std::uint32_t NextStart(LineId id) const {
    std::uint32_t word = (id + 1) / 64;
    std::uint64_t bits = starts_[word] & (~std::uint64_t{0} << ((id + 1) % 64));
    while (bits == 0) bits = starts_[++word];
    return word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(bits));
  }
  // Where line id's terminating zero byte is: the last one before the next
  // line starts.
  std::uint32_t EndOf(LineId id) const {
    std::uint32_t p = NextStart(id) - 1;
    while (data_[p] != '\0') --p;
    return p;
  }

  // Sizes starts_ for the data and clears it, on the pool's threads when
  // there is one.
  void ClearStarts(ThreadPool* pool);
  // Marks the end of the lines, `end`, where NextStart stops after the last.
  void MarkLinesEnd(std::uint32_t end);
  // Fill the table from data_; false when the data is binary.
  template <bool kQuotedBreaks>
  bool LoadInOnePass(char delimiter);
  template <bool kQuotedBreaks>
  bool LoadInPieces(char delimiter, ThreadPool& pool);

  char* data_ = nullptr;
  std::uint32_t length_ = 0;
  std::string line_end_;
  OpenQuoteCount open_quotes_;
  ColumnCounts column_counts_;
  std::size_t lines_ = 0;
  // Just after the last line's end: no line starts from here on.
  std::uint32_t lines_end_ = 0;
  // Bit p of word p / 64 is set where a line starts, and at lines_end_. Its
  // resize leaves new words unset: the parallel load clears them, each
  // thread its own pages first.
  std::vector<std::uint64_t, BigArrayAllocator<std::uint64_t>> starts_;
};

}  // namespace qm
