#include "engine/run_merge.h"

#include "engine/key_prefix.h"
#include "engine/line_scan.h"

namespace qm {
namespace {

std::uint32_t Length(const std::string& text) {
  return static_cast<std::uint32_t>(text.size());
}

}  // namespace

RunReader::RunReader(const File& run, std::uint64_t begin, std::uint64_t end,
                     const RunLayout& layout, std::size_t buffer_bytes)
    : file_(run, begin, end, buffer_bytes),
      first_key_(layout.first_key),
      terminator_(layout.terminator),
      quote_(layout.quote),
      delimiter_(layout.delimiter),
      quoted_breaks_(layout.quoted_breaks) {}

bool RunReader::Next() {
  if (!file_.ReadLine(line_, terminator_)) return false;
  // A record read so far that leaves a quote open goes on with the next
  // line, the terminator between them being the field's own.
  for (bool open = quoted_breaks_ && QuotesOdd(line_.data(), 0, Length(line_));
       open && file_.ReadLine(more_, terminator_);) {
    open = open != QuotesOdd(more_.data(), 0, Length(more_));
    line_ += terminator_;
    line_ += more_;
  }
  SplitColumns(line_.data(), quote_, delimiter_, split_);
  if (first_key_ != nullptr) {
    prefix_ = KeyPrefix(KeyText(split_.record(), *first_key_), *first_key_);
  }
  return true;
}

}  // namespace qm
