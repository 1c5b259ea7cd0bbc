/*
 * Peels one line at a time off the front of the skipped text, splits a copy in a reused buffer,
 * and appends the rebuilt record through one writer.
 */
#include "engine/kept_lines.h"

#include <string>

#include "engine/line_table.h"
#include "engine/output_text.h"

namespace qm {

void WriteKeptLines(File& file, const SortContext& context, std::string_view skipped,
                    std::string_view line_end) {
  LineWriter writer(file, 0, context.cancel);
  std::string text;
  SplitLine split;
  while (!skipped.empty()) {
    const std::size_t end = skipped.find('\n');
    // Splitting writes zero bytes into the text it splits.
    text.assign(skipped.substr(0, end));
    // With "a\nb", end is 1 and two bytes go; then npos takes the remaining "b", where npos + 1
    // would wrap to 0 and loop forever.
    skipped.remove_prefix(end == std::string_view::npos ? skipped.size() : end + 1);
    split.Split(text.data(), context.quote, context.delimiter);
    writer.Write(
        [&](std::string& out) { context.output.AppendUnmodified(out, split.record(), line_end); });
  }
  writer.Finish();
}

}  // namespace qm
