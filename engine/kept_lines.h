// The lines to skip that a job keeps ("Keep Skipped Lines"): a header that
// stays at the top of every output. They are written before the sorted
// lines and apart from them, so they are neither sorted nor compared for
// duplicates. Each is split as a line of the data is (at the delimiter
// outside double quotes, a carriage return before its line feed dropped)
// and rebuilt through the output definition without search and replace,
// so a title keeps its text and no replacement counter steps; a job that
// writes whole lines writes them as they were read. Like every output line
// they end with the data's terminator.
#pragma once

#include <string_view>

#include "engine/sort_context.h"
#include "platform/file.h"

namespace qm {

// Writes the lines of `skipped`, each ended by a line feed, to `file` as
// the context's job keeps them, ended by `line_end`.
void WriteKeptLines(File& file, const SortContext& context, std::string_view skipped,
                    std::string_view line_end);

}  // namespace qm
