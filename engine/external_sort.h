// The sort of a file larger than the buffer, through temporary run files
// (how the runs are made and merged: engine/external_sort.cpp).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/output_target.h"
#include "engine/sort_context.h"
#include "platform/file.h"

namespace qm {

// Sorts a file larger than the buffer into `target` as the context says.
// `data` holds its first chunk of `chunk_size` bytes (plus a spare byte),
// which the lines to skip, `skipped`, precede in the buffer; the chunks
// that follow are read into the same place, so `skipped` stays as it is.
// `input` is positioned after the chunk. True when the output was written;
// failures have been reported, and no temporary file is left.
bool SortExternal(const SortContext& context, const OutputTarget& target, File& input,
                  std::string_view skipped, char* data, std::uint32_t chunk_size);

}  // namespace qm
