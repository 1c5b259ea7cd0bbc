// Parses an arbitrary Output format, builds an output line from an arbitrary
// line with it, with and without its rewrites, and writes the items back: parsing the written text must give
// items that are written the same way, wherever the grammar can say so. It
// cannot where a literal text holds "<<" (a token without a column keeps its
// fill text as literal text) or ends in "<" before a column token, or where a
// fill text ends in ">".
//
// Input: byte 0 is the length of the format, then the format, then the line
// (split at commas).

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/output_item.h"
#include "platform/messages.h"
#include "wizard/captions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t format_length = std::min<std::size_t>(data[0], size - 1);
  const std::string format(reinterpret_cast<const char*>(data + 1), format_length);
  std::string line(reinterpret_cast<const char*>(data + 1 + format_length),
                   size - 1 - format_length);
  qm::RecordingReporter reporter;
  qm::ScopedReporter scope(reporter);

  qm::OutputItemList items;
  qm::ParseOutputItems(format, items, false);
  {
    // Widths come from the format; keep the line within reach of memory.
    qm::OutputItemList building;
    qm::ParseOutputItems(format, building, false);
    for (const auto& item : building) item->fill_width = std::min(item->fill_width, 4096);
    qm::SplitLine split;
    qm::SplitColumns(line.data(), '"', ',', split);
    std::string out;
    qm::BuildOutputLine(out, building, split.record(), "\r\n");
    // A line built without rewrites is the line of the same items with
    // their searches dropped.
    std::string unmodified;
    qm::BuildOutputLineUnmodified(unmodified, building, split.record(), "\r\n");
    for (const auto& item : building) {
      item->SetSearch({}, {}, 0, false);
      item->Compile();
    }
    out.clear();
    qm::BuildOutputLine(out, building, split.record(), "\r\n");
    if (unmodified != out) __builtin_trap();
  }

  std::string written;
  bool representable = true;
  bool previous_literal = false;
  for (const auto& item : items) {
    const std::string piece = item->Format();
    const bool literal = !item->is_column();
    // A "<<" that starts in literal text would open a token when read back,
    // and a fill text ending in ">" would close its token early.
    if (literal && piece.find("<<") != std::string::npos) representable = false;
    if (!literal && !item->text.empty() && item->text.back() == '>') representable = false;
    if (previous_literal && !written.empty() && written.back() == '<' && !piece.empty() &&
        piece.front() == '<') {
      representable = false;
    }
    written += piece;
    previous_literal = literal;
  }
  if (written != qm::FormatOutputItems(items)) __builtin_trap();
  qm::OutputItemList again;
  qm::ParseOutputItems(written, again, false);
  if (representable && qm::FormatOutputItems(again) != written) __builtin_trap();
  qm::OutputItemCaptions(items);
  return 0;
}
