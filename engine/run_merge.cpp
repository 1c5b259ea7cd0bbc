#include "engine/run_merge.h"

#include "engine/key_prefix.h"
#include "engine/line_scan.h"

namespace qm {
namespace {

std::uint32_t Length(const std::string& text) {
  return static_cast<std::uint32_t>(text.size());
}

// Reads the next line of `file` into `line` and splits it into `split`,
// with the prefix of `layout`'s first key into `prefix`; `more` is room for
// a record's next lines. False at the end of the stretch.
bool ReadRunLine(FileRangeReader& file, const RunLayout& layout, std::string& line,
                 std::string& more, SplitLine& split, std::uint64_t& prefix) {
  if (!file.ReadLine(line, layout.terminator)) return false;
  // A record read so far that leaves a quote open goes on with the next
  // line, the terminator between them being the field's own.
  for (bool open = layout.quoted_breaks && QuotesOdd(line.data(), 0, Length(line));
       open && file.ReadLine(more, layout.terminator);) {
    open = open != QuotesOdd(more.data(), 0, Length(more));
    line += layout.terminator;
    line += more;
  }
  SplitColumns(line.data(), layout.quote, layout.delimiter, split);
  if (layout.first_key != nullptr) {
    prefix = KeyPrefix(KeyText(split.record(), *layout.first_key), *layout.first_key);
  }
  return true;
}

// What a read of one line on its own fetches at first.
constexpr std::size_t kProbeBytes = 64;

}  // namespace

RunReader::RunReader(const File& run, std::uint64_t begin, std::uint64_t end,
                     const RunLayout& layout, std::size_t buffer_bytes)
    : file_(run, begin, end, buffer_bytes), layout_(layout) {}

bool RunReader::Next() {
  return ReadRunLine(file_, layout_, line_, more_, split_, prefix_);
}

RunLine::RunLine(const File& run, std::uint64_t offset, std::uint64_t end,
                 const RunLayout& layout) {
  FileRangeReader file(run, offset, end, kProbeBytes);
  std::string more;
  ReadRunLine(file, layout, line_, more, split_, prefix_);
}

}  // namespace qm
