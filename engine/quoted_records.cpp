#include "engine/quoted_records.h"

#include <algorithm>
#include <memory>

#include "engine/line_scan.h"

namespace qm {
namespace {

// Counts line breaks over text given a piece at a time, so that a carriage
// return at the end of one piece and a line feed at the start of the next
// count once.
class LineBreakCount {
 public:
  void Add(std::string_view text) {
    for (const char c : text) {
      if (c == '\n') {
        ++breaks_;
      } else if (after_cr_) {
        ++breaks_;  // a lone carriage return
      }
      after_cr_ = c == '\r';
    }
  }
  // A carriage return that ends the text ends its line.
  std::uint64_t breaks() const { return breaks_ + (after_cr_ ? 1 : 0); }

 private:
  std::uint64_t breaks_ = 0;
  bool after_cr_ = false;
};

}  // namespace

std::optional<std::uint32_t> RunOnQuote(const char* data, std::uint32_t begin, std::uint32_t end) {
  bool quoted = false;
  std::uint32_t opened = begin;
  for (std::uint32_t p = begin; p < end; ++p) {
    const auto c = static_cast<unsigned char>(data[p]);
    if (c == kLineQuote) {
      quoted = !quoted;
      if (quoted) opened = p;
    } else if (quoted && IsLineEnd(c)) {
      return opened;
    }
  }
  if (quoted) return opened;
  return std::nullopt;
}

std::optional<std::uint32_t> QuoteOpenAtEnd(const char* data, std::uint32_t length) {
  if (!QuotesOdd(data, 0, length)) return std::nullopt;
  if (HasBinaryByte(data, length)) return std::nullopt;
  return RunOnQuote(data, LastRecordEnd(data, length), length);
}

std::uint64_t LineNumberAfter(std::string_view before) {
  LineBreakCount count;
  count.Add(before);
  return count.breaks() + 1;
}

std::uint64_t LineNumberInFile(File& file, std::uint64_t offset) {
  constexpr std::size_t kBlock = 1 << 16;
  const auto block = std::make_unique<char[]>(kBlock);
  file.Seek(0, SeekOrigin::kBegin);
  LineBreakCount count;
  while (offset > 0) {
    const std::size_t got = file.Read(block.get(), std::min<std::uint64_t>(kBlock, offset));
    if (got == 0) break;
    count.Add(std::string_view(block.get(), got));
    offset -= got;
  }
  return count.breaks() + 1;
}

}  // namespace qm
