#include "engine/line_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

#include "platform/decimal.h"
#include "platform/messages.h"
#include "platform/quoted_name.h"
#include "platform/resources.h"
#include "res/string_table.h"

namespace qm {

namespace {

constexpr char kBinaryMessage[] = "Cannot process binary files";

// Appends the column starts of the line base[begin, end) (base[end] is zero)
// and zero-terminates its columns in place.
void SplitRange(char* base, std::uint32_t begin, std::uint32_t end, char quote, char delimiter,
                std::vector<std::uint32_t>& starts) {
  bool inside_quotes = false;
  std::uint32_t column = begin;
  for (std::uint32_t p = begin; p < end; ++p) {
    const char c = base[p];
    if (c == quote) {
      inside_quotes = !inside_quotes;
    } else if (!inside_quotes && c == delimiter) {
      starts.push_back(column);
      base[p] = '\0';
      column = p + 1;
    }
  }
  // Every byte from the last column start on is still the text's own, so an
  // empty column after a trailing delimiter is the only one not recorded.
  if (column < end) starts.push_back(column);
}

enum ByteClass : unsigned char { kText, kBlank, kLineEnd, kBinary };

constexpr std::array<ByteClass, 256> MakeByteClasses() {
  std::array<ByteClass, 256> classes{};
  for (int c = 0; c < 9; ++c) classes[c] = kBinary;
  classes['\t'] = kBlank;
  classes[' '] = kBlank;
  classes['\n'] = kLineEnd;
  classes['\r'] = kLineEnd;
  return classes;
}

constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

}  // namespace

bool OnlyBlankLines(const char* data, std::uint32_t length) {
  for (std::uint32_t i = 0; i < length; ++i) {
    const ByteClass c = kByteClasses[static_cast<unsigned char>(data[i])];
    if (c != kBlank && c != kLineEnd) return false;
  }
  return true;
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

void SplitColumns(char* text, char quote, char delimiter, SplitLine& line) {
  auto end = static_cast<std::uint32_t>(std::strlen(text));
  if (end > 0 && text[end - 1] == '\r') text[--end] = '\0';
  line.base_ = text;
  line.starts_.clear();
  SplitRange(text, 0, end, quote, delimiter, line.starts_);
}

std::string ColumnLetters(int n) {
  if (n < 1 || n > 702) return {};
  if (n <= 26) return std::string(1, static_cast<char>('A' + n - 1));
  const char first = static_cast<char>('A' + (n - 1) / 26 - 1);
  const char second = static_cast<char>('A' + (n - 1) % 26);
  return {first, second};
}

std::string ColumnCaption(std::int32_t column, int lettered) {
  return FormatString(res::kIdsColumnCaption, SaturateToInt32(std::int64_t{column} + 1)) + "(" +
         ColumnLetters(lettered) + ")";
}

std::string DetectLineEnd(const char* data, std::uint32_t length) {
  for (std::uint32_t i = 0; i < length; ++i) {
    if (data[i] == '\r') return data[i + 1] == '\n' ? "\r\n" : "\r";
    if (data[i] == '\n') return "\n";
  }
  return "\r\n";
}

void LineTable::AddLine(std::uint32_t begin, std::uint32_t end, char delimiter) {
  const std::size_t id = lines_.size();
  lines_.push_back(0);
  SplitRange(data_, begin, end, '"', delimiter, lines_);
  // A line is named by a 32-bit position; a table that outgrows it could not
  // be held in memory anyway.
  if (lines_.size() > std::numeric_limits<LineId>::max()) throw std::bad_alloc();
  lines_[id] = static_cast<std::uint32_t>(lines_.size() - id - 1);
  // Lines of one file mostly have as many columns as the first one. But a
  // wide first line says little about the others: never reserve more than
  // the data can fill, a count and at most L + 1 columns for a line of L
  // bytes.
  if (++line_count_ == 1) {
    const std::size_t bound = std::size_t{length_} + 2 * expected_lines_;
    lines_.reserve(std::min(lines_.size() * expected_lines_, bound) + 1);
  }
}

bool LineTable::LoadLines(char* data, std::uint32_t length, char delimiter,
                          const std::string& source) {
  data_ = data;
  length_ = length;
  lines_.clear();
  line_count_ = 0;
  // Most files end their lines with a line feed: counting them up front lets
  // the arrays be allocated once instead of growing by copies.
  expected_lines_ = 1;
  for (const char* p = data;
       (p = static_cast<const char*>(std::memchr(p, '\n', data + length - p))); ++p) {
    ++expected_lines_;
  }

  line_end_ = DetectLineEnd(data, length);
  bool binary = false;
  bool blank = true;
  std::uint32_t line_start = 0;
  for (std::uint32_t i = 0; i < length && !binary; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    switch (kByteClasses[c]) {
      case kText:
        blank = false;
        break;
      case kBlank:
        break;
      case kBinary:
        binary = true;
        break;
      case kLineEnd:
        data[i] = '\0';
        if (!blank) AddLine(line_start, i, delimiter);
        line_start = i + 1;
        blank = true;
        break;
    }
  }
  if (!binary && !blank) AddLine(line_start, length, delimiter);

  if (binary || size() == 0) {
    ReportNoLines(
        binary ? NoLines::kBinary : (length == 0 ? NoLines::kEmpty : NoLines::kOnlyBlankLines),
        source);
    return false;
  }
  return true;
}

}  // namespace qm
